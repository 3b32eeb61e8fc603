// The site as it ships: the service worker's list and the zip, written by the build's own steps over a
// copy of the built site with stray files in it, as a test's leftovers or a module renamed since an
// earlier build leave them, hold the files that the build writes and nothing else; and the worker
// names each file with its content's digest.
import assert from 'node:assert/strict';
import {execFileSync} from 'node:child_process';
import {createHash} from 'node:crypto';
import {cpSync, mkdtempSync, readFileSync, rmSync, writeFileSync} from 'node:fs';
import {tmpdir} from 'node:os';
import path from 'node:path';
import {after, before, test} from 'node:test';

import {site} from './lib/web.mjs';

const source = process.env.VELMORA_WEB_SOURCE;
const cmake = process.env.VELMORA_CMAKE;
const listing = process.env.VELMORA_WEB_FILES;
const files = readFileSync(listing, 'utf8').split('\n').filter(Boolean).sort();
const strays = [ 'Stray.js', 'fonts/stray.woff2', '.stray' ];

let work;
let folder;
before(() => {
    work = mkdtempSync(path.join(tmpdir(), 'velmora-site-'));
    folder = path.join(work, 'site');
    cpSync(site, folder, {recursive : true});
    for (const stray of strays)
        writeFileSync(path.join(folder, stray), 'left over\n');
});
after(() => {
    if (work)
        rmSync(work, {recursive : true, force : true});
});

// The worker's list as its build step writes it over the copy: each address with its digest.
function precached()
{
    execFileSync(cmake, [
        `-DSITE=${folder}`,
        `-DFILES=${listing}`,
        `-DTEMPLATE=${path.join(source, 'site', 'sw.js.in')}`,
        `-DOUTPUT=${path.join(folder, 'sw.js')}`,
        '-P',
        path.join(source, 'Precache.cmake'),
    ]);
    const worker = readFileSync(path.join(folder, 'sw.js'), 'utf8');
    const list = /const FILES = (\[[^;]*\]);/.exec(worker)[1];
    return [...list.matchAll(/'(\.\/[^']*)'(?:, '([^']*)')?/g) ].map(
        ([, address, integrity ]) => ({address, integrity}));
}

test('the worker keeps the page\'s files and no stray one', () => {
    const kept = precached().map(({address}) => address);
    const expected = files.filter((file) => !['sw.js', 'fonts/NOTICE.txt', '_headers'].includes(file))
                         .map((file) => (file === 'index.html' ? './' : `./${file}`));
    assert.deepEqual(kept.sort(), expected.sort());
});

test('the worker names each file with the SHA-256 of its content', () => {
    for (const {address, integrity} of precached()) {
        const file = address === './' ? 'index.html' : address.slice(2);
        const digest = createHash('sha256').update(readFileSync(path.join(folder, file))).digest('base64');
        assert.equal(integrity, `sha256-${digest}`, file);
    }
});

test('the zip holds the site\'s files and no stray one', () => {
    const zip = path.join(work, 'site.zip');
    execFileSync(cmake, [
        `-DSITE=${folder}`,
        `-DFILES=${listing}`,
        `-DSTAGING=${path.join(work, 'staging')}`,
        `-DOUTPUT=${zip}`,
        '-DZIP=zip',
        `-DSOURCE_DIR=${path.resolve(source, '..', '..')}`,
        // Only for sources without git, which a test run never is.
        '-DRELEASE_DATE=2026-01-01',
        '-P',
        path.join(source, 'Zip.cmake'),
    ]);
    const entries
        = execFileSync(cmake, [ '-E', 'tar', 'tf', zip ], {encoding : 'utf8'}).split('\n').filter(Boolean);
    assert.deepEqual(entries.sort(), files);
    assert.ok(files.includes('_headers') && files.includes('velmora.wasm'),
        'the list misses files the build writes');
});
