// A small static server for build/web on 127.0.0.1 (scripts/web --serve, and
// the browser test). Only the page's own files are served; anything else is
// 404. Usage: node web/serve.js DIR [PORT]   (PORT 0: any free port)
'use strict';
const http = require('http');
const fs = require('fs');
const path = require('path');

const TYPES = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript; charset=utf-8',
  '.wasm': 'application/wasm',
  '.data': 'application/octet-stream',
  '.png': 'image/png',
  '.json': 'application/json',
};

function serve(dir, port) {
  const root = path.resolve(dir);
  const server = http.createServer((req, res) => {
    let name = decodeURIComponent(new URL(req.url, 'http://localhost').pathname);
    if (name.endsWith('/')) name += 'index.html';
    const file = path.join(root, path.normalize(name));
    const type = TYPES[path.extname(file)];
    if (!file.startsWith(root + path.sep) || !type) {
      res.writeHead(404).end();
      return;
    }
    fs.readFile(file, (err, body) => {
      if (err) {
        res.writeHead(404).end();
        return;
      }
      // The service worker checks for a new build on every visit.
      const cache = name.endsWith('sw.js') || type.startsWith('text/html') ? 'no-cache' : 'public, max-age=0';
      res.writeHead(200, { 'Content-Type': type, 'Content-Length': body.length, 'Cache-Control': cache });
      res.end(req.method === 'HEAD' ? undefined : body);
    });
  });
  return new Promise((resolve, reject) => {
    server.once('error', reject);
    server.listen(port, '127.0.0.1', () => resolve(server));
  });
}

module.exports = { serve };

if (require.main === module) {
  const dir = process.argv[2];
  const port = process.argv[3] === undefined ? 8844 : Number(process.argv[3]);
  if (!dir || !fs.existsSync(path.join(dir, 'index.html')) || !Number.isInteger(port) || port < 0 || port > 65535) {
    console.error('usage: node web/serve.js DIR [PORT] (DIR holds the built page, index.html)');
    process.exit(2);
  }
  serve(dir, port).then((server) => {
    console.log(`Reefshot is served at http://127.0.0.1:${server.address().port}/ (Ctrl-C stops)`);
  }, (err) => {
    console.error(`serve.js: cannot listen on 127.0.0.1:${port}: ${err.message}`);
    process.exit(1);
  });
}
