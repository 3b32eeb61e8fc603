// The page's own server, over plain HTTP without a browser: odd addresses, each sent byte for byte as
// written, are answered with the file they name inside the folder, a redirect that stays on this host,
// or a 404, and nothing outside the folder is served, through a link either; every file goes out with
// the headers that the site's `_headers` file asks for, which add to the page's own policy what only a
// header can carry.
import assert from 'node:assert/strict';
import {cpSync, mkdirSync, mkdtempSync, readFileSync, rmSync, symlinkSync, writeFileSync} from 'node:fs';
import {request} from 'node:http';
import {tmpdir} from 'node:os';
import path from 'node:path';
import {after, before, describe, test} from 'node:test';

import {serve, site} from './lib/web.mjs';

// One request with its target exactly as given: the status, the headers and the body.
function get(port, target)
{
    return new Promise((resolve, reject) => {
        const sent = request({host : '127.0.0.1', port, path : target}, (response) => {
            const chunks = [];
            response.on('data', (chunk) => chunks.push(chunk));
            response.on(
                'end',
                () => resolve(
                    {status : response.statusCode, headers : response.headers, body : Buffer.concat(chunks)}),
            );
        });
        sent.on('error', reject);
        sent.end();
    });
}

// A copy of the site beside files that must stay out of reach: a secret beside the folder, links from
// the folder to it and to a folder outside, and a link that stays inside.
let work;
let folder;
let server;
before(async () => {
    work = mkdtempSync(path.join(tmpdir(), 'velmora-server-'));
    folder = path.join(work, 'site');
    cpSync(site, folder, {recursive : true});
    writeFileSync(path.join(work, 'secret.txt'), 'secret\n');
    mkdirSync(path.join(work, 'outside'));
    writeFileSync(path.join(work, 'outside', 'index.html'), 'outside\n');
    symlinkSync('../secret.txt', path.join(folder, 'secret.txt'));
    symlinkSync('../outside', path.join(folder, 'outside'));
    symlinkSync('App.js', path.join(folder, 'linked.js'));
    server = await serve(folder);
});
after(async () => {
    await server?.stop();
    if (work)
        rmSync(work, {recursive : true, force : true});
});

describe('odd addresses', () => {
    // What each address is answered with: the file served, or the redirect's Location, or nothing.
    const cases = [
        {target : '/', file : 'index.html'},
        {target : '/App.js', file : 'App.js'},
        {target : '/App.js?v=2', file : 'App.js'},
        {target : '//App.js', file : 'App.js'},
        {target : '/fonts%2FNOTICE.txt', file : 'fonts/NOTICE.txt'},
        {target : '/fonts', location : '/fonts/'},
        {target : '/fonts?v=2', location : '/fonts/'},
        {target : '//fonts', location : '/fonts/'},
        {target : '/%2F%2Fevil.example%2F..%2Ffonts', location : '/%2F%2Fevil.example%2F..%2Ffonts/'},
        {target : '/evil.example%2F%2e%2e%2Ffonts', location : '/evil.example%2F..%2Ffonts/'},
        {target : '/\\evil.example%2F..%2Ffonts', location : '/%5Cevil.example%2F..%2Ffonts/'},
        {target : 'http://evil.example/fonts', location : '/fonts/'},
        {target : '/fonts%2F'},
        {target : '/%2e%2e/secret.txt'},
        {target : '/..%2Fsecret.txt'},
        {target : '/%2e%2e%2f%2e%2e%2fetc%2fpasswd'},
        {target : '/secret.txt'},
        {target : '/outside'},
        {target : '/outside/'},
        {target : '/outside/index.html'},
        {target : '/linked.js', file : 'App.js'},
        {target : '/App.js%00'},
        {target : '/App.js%00.png'},
        {target : '/%'},
        {target : '/%zz'},
        {target : '/%E0%A4%A'},
        {target : '/%C0%AF'},
        {target : `/${'a'.repeat(4000)}`},
        {target : `/${'fonts/'.repeat(600)}`},
        {target : '/_headers'},
    ];
    for (const {target, file, location} of cases) {
        test(target.length > 60 ? `${target.slice(0, 40)}… (${target.length} characters)` : target,
            async () => {
                const answer = await get(server.port, target);
                if (file) {
                    assert.equal(answer.status, 200);
                    assert.ok(
                        answer.body.equals(readFileSync(path.join(site, file))), `not the bytes of ${file}`);
                } else if (location) {
                    assert.equal(answer.status, 301);
                    assert.equal(answer.headers.location, location);
                    // As a browser reads it, against the address asked for.
                    assert.equal(new URL(answer.headers.location, `${server.url}fonts`).origin,
                        new URL(server.url).origin);
                } else {
                    assert.equal(answer.status, 404);
                }
            });
    }

    test('the server still answers after them all',
        async () => { assert.equal((await get(server.port, '/')).status, 200); });
});

describe('headers', () => {
    test('the page and its worker carry its policy with frame-ancestors and no referrer, every file nosniff',
        async () => {
            const page = await get(server.port, '/');
            const policy = /<meta http-equiv="Content-Security-Policy" content="([^"]+)">/.exec(
                page.body.toString())[1];
            for (const [target, governed] of [[ '/', true ], [ '/index.html', true ], [ '/sw.js', true ],
                     [ '/App.js', false ], [ '/style.css', false ], [ '/velmora.wasm', false ],
                     [ '/fonts/tahoma.woff2', false ]]) {
                const {status, headers} = await get(server.port, target);
                assert.equal(status, 200, target);
                assert.equal(headers['x-content-type-options'], 'nosniff', target);
                assert.deepEqual([ headers['content-security-policy'], headers['referrer-policy'] ],
                    governed ? [ `${policy}; frame-ancestors 'none'`, 'no-referrer' ]
                             : [ undefined, undefined ],
                    target);
            }
        });
});
