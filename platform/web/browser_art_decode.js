// The browser's decoding of the page's pictures, started as soon as the data
// package is in (page_content.js), so that it runs while the program is
// still downloading rather than after it has started: every SVG of the
// package is decoded once as an image, which browser_art.js then draws at the
// sizes the game asks for. Linked in front of the program (--pre-js), after
// page_content.js. `Module.pageArt` holds the images by their path in the
// file system and the figures of the page's test hook `window.prickle.art()`.
(function () {
  var art = Module.pageArt = {
    images: {},  // file in the page's file system -> its decoded image
    figures:
        {decoding: 0, decoded: 0, failed: 0, drawn: 0, notDrawn: 0, decodedMs: null, drawMs: 0},
    started: null,
    // The SVG's root element asking for its view box's size and stretching
    // its drawing to fill it, so that drawing the image at another size
    // stretches it as the game's own rasteriser does; null without a view box.
    stretchable: function (svg) {
      var start = svg.indexOf("<svg");
      var end = start < 0 ? -1 : svg.indexOf(">", start);
      if (end < 0) return null;
      var root = svg.substring(start, end);
      var box =
          /\sviewBox\s*=\s*["']\s*[-\d.eE+]+[\s,]+[-\d.eE+]+[\s,]+([\d.eE+]+)[\s,]+([\d.eE+]+)\s*["']/
              .exec(root);
      if (!box || !(+box[1] > 0) || !(+box[2] > 0)) return null;
      root = root.replace(/\s(width|height|preserveAspectRatio)\s*=\s*("[^"]*"|'[^']*')/g, "");
      root += ' width="' + box[1] + '" height="' + box[2] + '" preserveAspectRatio="none"';
      return svg.substring(0, start) + root + svg.substring(end);
    },
    // Decodes the SVG text of `path` once; later asks for the same path do
    // nothing.
    decode: function (path, text) {
      var figures = art.figures;
      if (art.images.hasOwnProperty(path)) return;
      art.images[path] = null;
      if (art.started === null) art.started = performance.now();
      var svg = art.stretchable(text);
      if (svg === null) {
        figures.failed++;
        return;
      }
      var image = new Image();
      // A data address decodes in about half the time of a blob's (57
      // pictures: 110 ms against 250 ms in Chromium).
      image.src = "data:image/svg+xml;charset=utf-8," + encodeURIComponent(svg);
      figures.decoding++;
      image.decode()
          .then(
              function () {
                art.images[path] = image;
                figures.decoded++;
              },
              function () { figures.failed++; })
          .then(function () {
            if (--figures.decoding > 0) return;
            figures.decodedMs = performance.now() - art.started;
            if (Module.markStartup) Module.markStartup("artDecodedMs");
          });
    },
  };

  // After the progress mirror's read (app/page_app.js), which would wait for
  // the decoding otherwise and hold up the game's start.
  Module.contentUnpacked.then(function (content) {
    return Promise.resolve(Module.progressMirrorRead).then(function () { return content; });
  }).then(function (content) {
    var text = new TextDecoder();
    content.files.forEach(function (file) {
      if (!/\.svg$/i.test(file.path)) return;
      try {
        art.decode(file.path, text.decode(content.bytes.subarray(file.start, file.end)));
      } catch (e) {
        art.figures.failed++;
      }
    });
  }, function () {});
})();
