// Serves a folder (build/web) over HTTP for a browser on this machine, or with --lan for a phone on
// the same network: `node web/serve.mjs DIR [PORT] [--lan]` (scripts/web --serve runs it). Static
// files only, with the MIME types a browser needs (application/wasm lets it compile while it
// downloads); a path never leaves DIR. Compressible files go gzipped to a client that accepts it.
import { createServer } from 'node:http';
import { createReadStream, promises as fs } from 'node:fs';
import { networkInterfaces } from 'node:os';
import path from 'node:path';
import { promisify } from 'node:util';
import { gzip as gzipCallback } from 'node:zlib';

const gzip = promisify(gzipCallback);

const types = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript; charset=utf-8',
  '.mjs': 'text/javascript; charset=utf-8',
  '.css': 'text/css; charset=utf-8',
  '.json': 'application/json',
  '.webmanifest': 'application/manifest+json',
  '.wasm': 'application/wasm',
  '.data': 'application/octet-stream',
  '.png': 'image/png',
  '.svg': 'image/svg+xml',
  '.ttf': 'font/ttf',
  '.ico': 'image/x-icon',
  '.txt': 'text/plain; charset=utf-8',
};
// The game's .data is a quarter smaller gzipped (its sounds and scene files shrink, its pictures barely).
const compressible = new Set(['.html', '.js', '.mjs', '.css', '.json', '.webmanifest', '.wasm', '.data', '.svg', '.ttf', '.txt']);

// Each file is compressed once, as a server that keeps its files gzipped beforehand sends them, and
// again only when it changes.
const compressed = new Map();
async function gzipped(file, stat) {
  const known = compressed.get(file);
  if (known && known.mtimeMs === stat.mtimeMs && known.size === stat.size) return known.body;
  const body = await gzip(await fs.readFile(file), { level: 9 });
  compressed.set(file, { mtimeMs: stat.mtimeMs, size: stat.size, body });
  return body;
}

// Starts the server and resolves with it once it listens; port 0 takes a free port.
export function serve(dir, { port = 8080, host = '127.0.0.1', quiet = false } = {}) {
  const root = path.resolve(dir);
  const server = createServer(async (req, res) => {
    if (req.method !== 'GET' && req.method !== 'HEAD') {
      res.writeHead(405, { Allow: 'GET, HEAD' }).end();
      return;
    }
    let name;
    try {
      name = decodeURIComponent(new URL(req.url, 'http://localhost').pathname);
    } catch {
      res.writeHead(400).end();
      return;
    }
    if (name.endsWith('/')) name += 'index.html';
    const file = path.join(root, path.normalize(name));
    if (file !== root && !file.startsWith(root + path.sep)) {
      res.writeHead(403).end();
      return;
    }
    let stat;
    try {
      stat = await fs.stat(file);
    } catch {
      stat = null;
    }
    if (!stat || !stat.isFile()) {
      res.writeHead(404, { 'Content-Type': 'text/plain; charset=utf-8' }).end('not found\n');
      return;
    }
    const ext = path.extname(file).toLowerCase();
    const headers = { 'Content-Type': types[ext] || 'application/octet-stream', 'Cache-Control': 'no-cache' };
    if (compressible.has(ext) && /\bgzip\b/.test(req.headers['accept-encoding'] || '')) {
      let body;
      try {
        body = await gzipped(file, stat);
      } catch {
        res.writeHead(500).end();
        return;
      }
      headers['Content-Encoding'] = 'gzip';
      headers.Vary = 'Accept-Encoding';
      headers['Content-Length'] = body.length;
      res.writeHead(200, headers);
      res.end(req.method === 'HEAD' ? undefined : body);
      return;
    }
    headers['Content-Length'] = stat.size;
    res.writeHead(200, headers);
    if (req.method === 'HEAD') {
      res.end();
      return;
    }
    const stream = createReadStream(file);
    stream.on('error', () => res.destroy());
    stream.pipe(res);
  });
  return new Promise((resolve, reject) => {
    server.once('error', reject);
    server.listen(port, host, () => {
      if (!quiet) {
        const { port: bound } = server.address();
        const hosts = host === '0.0.0.0' ? lanAddresses() : [host];
        for (const h of hosts) console.log(`serving ${dir} at http://${h}:${bound}/`);
      }
      resolve(server);
    });
  });
}

function lanAddresses() {
  const found = [];
  for (const list of Object.values(networkInterfaces())) {
    for (const a of list || []) if (a.family === 'IPv4') found.push(a.address);
  }
  return found.length ? found : ['0.0.0.0'];
}

if (import.meta.url === `file://${process.argv[1]}`) {
  const args = process.argv.slice(2);
  const lan = args.includes('--lan');
  const [dir, port] = args.filter((a) => a !== '--lan');
  if (!dir) {
    console.error('usage: node web/serve.mjs DIR [PORT] [--lan]');
    process.exit(2);
  }
  serve(dir, { port: port ? Number(port) : 8080, host: lan ? '0.0.0.0' : '127.0.0.1' }).catch((e) => {
    console.error(`serve: ${e.message}`);
    process.exit(1);
  });
}
