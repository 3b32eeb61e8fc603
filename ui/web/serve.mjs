// A small static server for the page, on 127.0.0.1 only: node serve.mjs <folder> [--port N].
// Port 0, the default, takes any free port; the first line written is the page's address.
// Files go out with their types, compressed as the browser accepts, and with cache headers: every
// answer carries an ETag and must be revalidated, so that a service worker's fetch of a file the
// browser already holds costs a 304 and not the file again. They also carry the headers that the
// folder's `_headers` file asks for, as the static hosts that read one send them. Nothing outside the
// folder is served, through a link either.
import {createHash} from 'node:crypto';
import {readFile, realpath, stat} from 'node:fs/promises';
import {createServer} from 'node:http';
import {extname, resolve, sep} from 'node:path';
import {brotliCompressSync, constants, gzipSync} from 'node:zlib';

const types = {
    '.html' : 'text/html; charset=utf-8',
    '.js' : 'text/javascript; charset=utf-8',
    '.mjs' : 'text/javascript; charset=utf-8',
    '.css' : 'text/css; charset=utf-8',
    '.wasm' : 'application/wasm',
    '.woff2' : 'font/woff2',
    '.webmanifest' : 'application/manifest+json',
    '.json' : 'application/json',
    '.svg' : 'image/svg+xml',
    '.png' : 'image/png',
    '.txt' : 'text/plain; charset=utf-8',
    '.zip' : 'application/zip',
};
// Already compressed: sent as they are.
const compressed = new Set([ '.woff2', '.png', '.zip' ]);

function usage(message)
{
    process.stderr.write(`${message}\nusage: node serve.mjs <folder> [--port N]\n`);
    process.exit(2);
}

const args = process.argv.slice(2);
let folder;
let port = 0;
for (let i = 0; i < args.length; i += 1) {
    if (args[i] === '--port') {
        port = Number(args[(i += 1)]);
        if (!Number.isInteger(port) || port < 0 || port > 65535)
            usage(`not a port: ${args[i]}`);
    } else if (folder === undefined) {
        folder = resolve(args[i]);
    } else {
        usage(`unexpected argument: ${args[i]}`);
    }
}
if (folder === undefined)
    usage('no folder given');
if (!(await stat(folder).catch(() => null))?.isDirectory())
    usage(`not a folder: ${folder}`);
const root = await realpath(folder);

// The `_headers` file's rules, in the format of the hosts that read it: an address on a line of its
// own, a trailing `*` standing for anything, then its headers indented, `Name: value` a line. Hosts
// keep the file itself from visitors.
const headersFile = resolve(folder, '_headers');
const rules = [];
for (const line of (await readFile(headersFile, 'utf8').catch(() => '')).split('\n')) {
    if (line.trim() === '' || line.trim().startsWith('#'))
        continue;
    if (!/^\s/.test(line)) {
        rules.push({address : line.trim(), headers : {}});
        continue;
    }
    const colon = line.indexOf(':');
    if (rules.length === 0 || colon < 0)
        usage(`not a line of a _headers file: ${line}`);
    rules.at(-1).headers[line.slice(0, colon).trim()] = line.slice(colon + 1).trim();
}

// The headers of every rule whose address takes the path; of two that name one header, the later's.
function headersFor(path)
{
    const matches
        = ({address}) => address.endsWith('*') ? path.startsWith(address.slice(0, -1)) : path === address;
    return Object.assign({}, ...rules.filter(matches).map((rule) => rule.headers));
}

// Each file's bytes in every encoding, by path, made once and dropped when the file changes.
const encoded = new Map();

async function load(path)
{
    const info = await stat(path);
    const known = encoded.get(path);
    if (known && known.mtimeMs === info.mtimeMs && known.size === info.size)
        return known;
    const body = await readFile(path);
    const tag = createHash('sha256').update(body).digest('base64url').slice(0, 22);
    const entry = {mtimeMs : info.mtimeMs, size : info.size, tag, identity : body};
    if (!compressed.has(extname(path))) {
        entry.br = brotliCompressSync(body, {params : {[constants.BROTLI_PARAM_QUALITY] : 11}});
        entry.gzip = gzipSync(body, {level : 9});
    }
    encoded.set(path, entry);
    return entry;
}

// The first encoding the browser accepts, by the server's preference.
function encodingFor(request, entry)
{
    const accepted = (request.headers['accept-encoding'] ?? '').split(',').map((part) => {
        const [name, ...parameters] = part.trim().split(';');
        const q = parameters.map((p) => p.trim()).find((p) => p.startsWith('q='));
        return {name : name.trim().toLowerCase(), q : q ? Number(q.slice(2)) : 1};
    });
    const accepts = (name) => accepted.some((a) => (a.name === name || a.name === '*') && a.q > 0);
    if (entry.br && accepts('br'))
        return 'br';
    if (entry.gzip && accepts('gzip'))
        return 'gzip';
    return 'identity';
}

// The path of a request as sent, without its query: a path on this host, or from a proxy a whole address.
function sentPath(url)
{
    const path = url.startsWith('/') ? url : new URL(url).pathname;
    return path.split(/[?#]/, 1)[0];
}

// A folder's address with its slash, made of the path as sent with each segment escaped anew: what was
// an escaped slash, or a backslash, stays escaped, and leading slashes become one, so that a browser
// reads it as a path on this host and never as another host's address.
function folderAddress(sent)
{
    const segments = sent.split('/').map((segment) => encodeURIComponent(decodeURIComponent(segment)));
    return `/${segments.slice(segments.findIndex((segment) => segment !== '')).join('/')}/`;
}

// Whether a file's real path, past any link, lies in the folder.
async function inFolder(file)
{
    const real = await realpath(file).catch(() => null);
    return real !== null && (real === root || real.startsWith(root + sep));
}

// The file for a request's path inside the folder, or null; a folder's address serves its index.html.
async function fileFor(url)
{
    let sent;
    let path;
    try {
        sent = sentPath(url);
        path = decodeURIComponent(sent);
    } catch {
        return null;
    }
    if (path.includes('\0'))
        return null;
    let file = resolve(folder, `.${path}`);
    if ((file !== folder && !file.startsWith(folder + sep)) || file === headersFile
        || !(await inFolder(file)))
        return null;
    const info = await stat(file).catch(() => null);
    if (info?.isDirectory()) {
        if (!path.endsWith('/'))
            return {redirect : folderAddress(sent)};
        file = resolve(file, 'index.html');
    }
    const fileInfo = await stat(file).catch(() => null);
    return fileInfo?.isFile() && (await inFolder(file)) ? {file, path} : null;
}

const server = createServer(async (request, response) => {
    try {
        if (request.method !== 'GET' && request.method !== 'HEAD') {
            response.writeHead(405, {Allow : 'GET, HEAD'}).end();
            return;
        }
        const found = await fileFor(request.url);
        if (found?.redirect) {
            response.writeHead(301, {Location : found.redirect}).end();
            return;
        }
        if (!found) {
            response.writeHead(404, {'Content-Type' : 'text/plain; charset=utf-8'}).end('Not found\n');
            return;
        }
        const entry = await load(found.file);
        const encoding = encodingFor(request, entry);
        const etag = `"${entry.tag}${encoding === 'identity' ? '' : `-${encoding}`}"`;
        const headers = {
            'Content-Type' : types[extname(found.file)] ?? 'application/octet-stream',
            'Cache-Control' : 'no-cache',
            ETag : etag,
            Vary : 'Accept-Encoding',
            ...headersFor(found.path),
        };
        const matches
            = (request.headers['if-none-match'] ?? '').split(',').map((t) => t.trim().replace(/^W\//, ''));
        // A 304 carries only what updates the browser's copy, not what describes the body it has.
        if (matches.includes(etag)) {
            response
                .writeHead(
                    304, {'Cache-Control' : headers['Cache-Control'], ETag : etag, Vary : headers.Vary})
                .end();
            return;
        }
        const body = entry[encoding];
        if (encoding !== 'identity')
            headers['Content-Encoding'] = encoding;
        headers['Content-Length'] = body.length;
        response.writeHead(200, headers);
        response.end(request.method === 'HEAD' ? undefined : body);
    } catch {
        if (!response.headersSent)
            response.writeHead(500).end();
        else
            response.destroy();
    }
});

server.listen(
    port, '127.0.0.1', () => { process.stdout.write(`http://127.0.0.1:${server.address().port}/\n`); });
