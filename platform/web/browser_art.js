// The page's pictures from the browser's own SVG renderer: every SVG of the
// packed content is decoded once as an image (asynchronously, as the game
// starts), then drawn synchronously at each size the game's picture cache
// asks for, into a canvas whose pixels are copied into the game's memory.
// The figures (what was decoded, drawn, and left to the game's own
// rasteriser) are the page's test hook `window.prickle.art()`.
mergeInto(LibraryManager.library, {
  $pageArt: {
    images: {},  // file in the page's file system -> its decoded image
    figures:
        {decoding: 0, decoded: 0, failed: 0, drawn: 0, notDrawn: 0, decodedMs: null, drawMs: 0},
    canvas: null,
    context: null,
    // The SVG's root element asking for its view box's size and stretching
    // its drawing to fill it, so that drawing the image at another size
    // stretches it as the game's own rasteriser does; null without a view box.
    stretchable: function(svg) {
      var start = svg.indexOf('<svg');
      var end = start < 0 ? -1 : svg.indexOf('>', start);
      if (end < 0) return null;
      var root = svg.substring(start, end);
      var box =
          /\sviewBox\s*=\s*["']\s*[-\d.eE+]+[\s,]+[-\d.eE+]+[\s,]+([\d.eE+]+)[\s,]+([\d.eE+]+)\s*["']/
              .exec(root);
      if (!box || !(+box[1] > 0) || !(+box[2] > 0)) return null;
      root = root.replace(/\s(width|height|preserveAspectRatio)\s*=\s*("[^"]*"|'[^']*')/g, '');
      root += ' width="' + box[1] + '" height="' + box[2] + '" preserveAspectRatio="none"';
      return svg.substring(0, start) + root + svg.substring(end);
    },
    svgFiles: function(folder, into) {
      FS.readdir(folder).forEach(function(name) {
        if (name === '.' || name === '..') return;
        var path = folder + '/' + name;
        if (FS.isDir(FS.stat(path).mode))
          pageArt.svgFiles(path, into);
        else if (/\.svg$/i.test(name))
          into.push(path);
      });
      return into;
    },
    decode: function(path, started) {
      var figures = pageArt.figures;
      var svg = pageArt.stretchable(FS.readFile(path, {encoding: 'utf8'}));
      if (svg === null) {
        figures.failed++;
        return;
      }
      var image = new Image();
      // A data address decodes in about half the time of a blob's (57
      // pictures: 110 ms against 250 ms in Chromium).
      image.src = 'data:image/svg+xml;charset=utf-8,' + encodeURIComponent(svg);
      figures.decoding++;
      image.decode()
          .then(
              function() {
                pageArt.images[path] = image;
                figures.decoded++;
              },
              function() { figures.failed++; })
          .then(function() {
            if (--figures.decoding === 0) figures.decodedMs = performance.now() - started;
          });
    },
  },

  prickle_art_start__deps: ['$pageArt', '$FS'],
  prickle_art_start: function(folder) {
    var started = performance.now();
    if (typeof window !== 'undefined' && window.prickle)
      window.prickle.art = function() { return pageArt.figures; };
    var files = [];
    try {
      pageArt.svgFiles(UTF8ToString(folder), files);
    } catch (e) {
      console.log('Page: the pictures are drawn by the game itself (' + e + ')');
    }
    files.forEach(function(path) {
      try {
        pageArt.decode(path, started);
      } catch (e) {
        pageArt.figures.failed++;
      }
    });
    if (pageArt.figures.decoding === 0) pageArt.figures.decodedMs = performance.now() - started;
  },

  prickle_art_settled__deps: ['$pageArt'],
  prickle_art_settled: function() { return pageArt.figures.decoding === 0 ? 1 : 0; },

  // Draws the file stretched to width x height into `pixels` (RGBA bytes,
  // straight alpha, rows of width * 4); 0 when it is not decoded or the
  // browser cannot draw it.
  prickle_art_draw__deps: ['$pageArt'],
  prickle_art_draw: function(file, width, height, pixels) {
    var image = pageArt.images[UTF8ToString(file)];
    if (!image) {
      pageArt.figures.notDrawn++;
      return 0;
    }
    var started = performance.now();
    try {
      if (!pageArt.context) {
        pageArt.canvas = typeof OffscreenCanvas !== 'undefined' ? new OffscreenCanvas(1, 1) :
                                                                  document.createElement('canvas');
        // Read back at every size: kept in memory rather than on the GPU.
        pageArt.context = pageArt.canvas.getContext('2d', {willReadFrequently: true});
      }
      var canvas = pageArt.canvas, context = pageArt.context;
      if (canvas.width !== width || canvas.height !== height) {
        canvas.width = width;
        canvas.height = height;
      } else {
        context.clearRect(0, 0, width, height);
      }
      context.drawImage(image, 0, 0, width, height);
      HEAPU8.set(context.getImageData(0, 0, width, height).data, pixels);
      pageArt.figures.drawn++;
      pageArt.figures.drawMs += performance.now() - started;
      return 1;
    } catch (e) {
      pageArt.figures.notDrawn++;
      return 0;
    }
  },
});
