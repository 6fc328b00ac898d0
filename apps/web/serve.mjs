// A small web server for the game's site folder, for playing on this machine
// or on a phone on the same network, and for the browser tests. Every answer
// is revalidated (no-cache with an ETag), so a new build shows on the next
// load while unchanged files cost a 304; text and wasm go gzipped. With
// --log each answer is printed (method, path, status, bytes sent), which
// shows what a visit downloads and what it downloads twice.
//
//   node serve.mjs [--root DIR] [--port 8080] [--host 0.0.0.0] [--log]
import { createServer } from 'node:http';
import { readFile, stat } from 'node:fs/promises';
import { networkInterfaces } from 'node:os';
import { extname, join, normalize, resolve, sep } from 'node:path';
import { fileURLToPath } from 'node:url';
import { parseArgs } from 'node:util';
import { gzipSync } from 'node:zlib';

const TYPES = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript; charset=utf-8',
  '.mjs': 'text/javascript; charset=utf-8',
  '.wasm': 'application/wasm',
  '.data': 'application/octet-stream',
  '.json': 'application/json; charset=utf-8',
  '.webmanifest': 'application/manifest+json; charset=utf-8',
  '.png': 'image/png',
  '.svg': 'image/svg+xml',
  '.txt': 'text/plain; charset=utf-8',
  '.ttf': 'font/ttf',
};
// Already compressed.
const STORED = new Set(['.png']);

// The file a request path names inside the root, or null for one that would leave it.
export function fileFor(root, urlPath) {
  let path;
  try {
    path = decodeURIComponent(urlPath.split('?')[0]);
  } catch {
    return null;
  }
  if (path.includes('\0')) return null;
  if (path.endsWith('/')) path += 'index.html';
  const file = normalize(join(root, path));
  return file === root || file.startsWith(root + sep) ? file : null;
}

// `log`, if given, is called with { method, path, status, bytes } for every
// answer, bytes being the length of the file as sent (0 for a 304, an error
// or a HEAD).
export function startServer({ root, port = 8080, host = '0.0.0.0', log = null }) {
  root = resolve(root);
  const gzipped = new Map();  // etag -> compressed bytes

  const server = createServer(async (request, response) => {
    let sent = 0;
    if (log) response.once('finish', () => log({ method: request.method, path: request.url, status: response.statusCode, bytes: sent }));
    if (request.method !== 'GET' && request.method !== 'HEAD') {
      response.writeHead(405, { Allow: 'GET, HEAD' }).end();
      return;
    }
    const file = fileFor(root, request.url);
    const info = file && (await stat(file).catch(() => null));
    if (!info || !info.isFile()) {
      response.writeHead(404, { 'Content-Type': 'text/plain; charset=utf-8' }).end('Not found\n');
      return;
    }
    const type = TYPES[extname(file)] || 'application/octet-stream';
    const etag = `"${info.size.toString(16)}-${Math.floor(info.mtimeMs).toString(16)}"`;
    const headers = { 'Content-Type': type, 'Cache-Control': 'no-cache', ETag: etag, Vary: 'Accept-Encoding' };
    if (request.headers['if-none-match'] === etag) {
      response.writeHead(304, headers).end();
      return;
    }
    let body;
    try {
      body = await readFile(file);
    } catch {
      response.writeHead(500).end();
      return;
    }
    if (!STORED.has(extname(file)) && /\bgzip\b/.test(request.headers['accept-encoding'] || '')) {
      if (!gzipped.has(etag)) gzipped.set(etag, gzipSync(body));
      body = gzipped.get(etag);
      headers['Content-Encoding'] = 'gzip';
    }
    headers['Content-Length'] = body.length;
    if (request.method !== 'HEAD') sent = body.length;
    response.writeHead(200, headers);
    response.end(request.method === 'HEAD' ? undefined : body);
  });

  return new Promise((resolvePromise, reject) => {
    server.once('error', reject);
    server.listen(port, host, () => resolvePromise({ server, port: server.address().port }));
  });
}

// IPv4 addresses of this machine that another device on the network can reach.
export function networkAddresses() {
  const found = [];
  for (const entries of Object.values(networkInterfaces()))
    for (const entry of entries || []) if (entry.family === 'IPv4' && !entry.internal) found.push(entry.address);
  return found;
}

if (process.argv[1] === fileURLToPath(import.meta.url)) {
  const { values } = parseArgs({
    options: {
      root: { type: 'string', default: 'build/web/site' },
      port: { type: 'string', default: '8080' },
      host: { type: 'string', default: '0.0.0.0' },
      log: { type: 'boolean', default: false },
    },
  });
  const log = values.log ? ({ method, path, status, bytes }) => console.log(`${method} ${path} ${status} ${bytes}`) : null;
  try {
    const { port } = await startServer({ root: values.root, port: Number(values.port), host: values.host, log });
    console.log(`Tidy Rush is served from ${resolve(values.root)}`);
    console.log(`  on this machine:     http://localhost:${port}/`);
    for (const address of networkAddresses()) console.log(`  on the same network: http://${address}:${port}/`);
    console.log('Press Ctrl+C to stop.');
  } catch (e) {
    console.error(e.code === 'EADDRINUSE' ? `Port ${values.port} is in use; try --port with another number.` : e.message);
    process.exit(1);
  }
}
