// The page's pictures from the browser's own SVG renderer: every SVG is
// decoded once as an image (browser_art_decode.js, from the data package's
// bytes as soon as they are in), then drawn synchronously at each size the
// game's picture cache asks for, into a canvas whose pixels are copied into
// the game's memory. The figures (what was decoded, drawn, and left to the
// game's own rasteriser) are the page's test hook `window.prickle.art()`.
mergeInto(LibraryManager.library, {
  $pageArt: {
    canvas: null,
    context: null,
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
  },

  // The game asks for the pictures under `folder`: those the data package
  // did not bring (none, as the page is built) are decoded from the file
  // system now.
  prickle_art_start__deps: ['$pageArt', '$FS'],
  prickle_art_start: function(folder) {
    var art = Module['pageArt'];
    if (typeof window !== 'undefined' && window.prickle)
      window.prickle.art = function() { return art.figures; };
    var files = [];
    try {
      pageArt.svgFiles(UTF8ToString(folder), files);
    } catch (e) {
      console.log('Page: the pictures are drawn by the game itself (' + e + ')');
    }
    files.forEach(function(path) {
      if (art.images.hasOwnProperty(path)) return;
      try {
        art.decode(path, FS.readFile(path, {encoding: 'utf8'}));
      } catch (e) {
        art.figures.failed++;
      }
    });
    if (art.figures.decoding === 0 && art.figures.decodedMs === null) art.figures.decodedMs = 0;
  },

  prickle_art_settled: function() { return Module['pageArt'].figures.decoding === 0 ? 1 : 0; },

  // Draws the file stretched to width x height into `pixels` (RGBA bytes,
  // straight alpha, rows of width * 4); 0 when it is not decoded or the
  // browser cannot draw it.
  prickle_art_draw__deps: ['$pageArt'],
  prickle_art_draw: function(file, width, height, pixels) {
    var art = Module['pageArt'];
    var image = art.images[UTF8ToString(file)];
    if (!image) {
      art.figures.notDrawn++;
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
      art.figures.drawn++;
      art.figures.drawMs += performance.now() - started;
      return 1;
    } catch (e) {
      art.figures.notDrawn++;
      return 0;
    }
  },
});
