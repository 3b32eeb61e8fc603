// The page as a whole: its security policy, its title and icon, Chromium's installability check, the
// colour schemes, and the phone-sized layout in Chromium's emulation, with screenshots kept for a
// person to look at; that no other page can frame it; and the page kept by its service worker: after
// one visit it works with the server gone, and a changed build replaces every file at once, so that no
// visit runs old and new files together, even where its worker is uploaded before its other files.
import assert from 'node:assert/strict';
import {execFileSync} from 'node:child_process';
import {copyFileSync, cpSync, mkdtempSync, readdirSync, readFileSync, rmSync, writeFileSync} from 'node:fs';
import {createServer} from 'node:http';
import {tmpdir} from 'node:os';
import path from 'node:path';
import {after, before, describe, test} from 'node:test';

import {decodePng} from './lib/png.mjs';
import {
    allowClipboard,
    browsers,
    checkReadouts,
    coreAnswers,
    eventually,
    keep,
    launch,
    load,
    openPage,
    pasteOverEntry,
    pastesOfSeveralLines,
    placedControls,
    serve,
    site,
    typeEntry,
    waitForWindow,
} from './lib/web.mjs';

const core = coreAnswers([ '117', '42' ]);
const [drumSet, bankProgram] = core.answers;

// The controls that a phone's touch must hit, and what they are called.
const touchTargets = [ 'Drums channel up', 'Drums channel down', 'Copy SysEx message' ];

// A copy of the built site whose every module, style sheet and page says which build it is, with
// its service worker written anew by the build's own step, as a changed build would have it.
function markedBuild(folder, build)
{
    cpSync(site, folder, {recursive : true});
    const files = readdirSync(folder, {recursive : true}).map(String);
    for (const file of files) {
        const full = path.join(folder, file);
        if (file.endsWith('.js') && file !== 'sw.js')
            writeFileSync(full,
                `${readFileSync(full, 'utf8')}\n(globalThis.velmoraBuilds ??= []).push(['${file}', '${
                    build}']);\n`);
        else if (file.endsWith('.css'))
            writeFileSync(full, `${readFileSync(full, 'utf8')}\n:root { --velmora-build: "${build}"; }\n`);
        else if (file === 'index.html')
            writeFileSync(full,
                readFileSync(full, 'utf8')
                    .replace('<head>', `<head>\n<meta name="velmora-build" content="${build}">`));
    }
    execFileSync(process.env.VELMORA_CMAKE, [
        `-DSITE=${folder}`,
        `-DFILES=${process.env.VELMORA_WEB_FILES}`,
        `-DTEMPLATE=${path.join(process.env.VELMORA_WEB_SOURCE, 'site', 'sw.js.in')}`,
        `-DOUTPUT=${path.join(folder, 'sw.js')}`,
        '-P',
        path.join(process.env.VELMORA_WEB_SOURCE, 'Precache.cmake'),
    ]);
    return files.filter((file) => file.endsWith('.js') && file !== 'sw.js').sort();
}

// The built site served without its headers, which keep the page out of every frame.
async function serveWithoutHeaders()
{
    const folder = mkdtempSync(path.join(tmpdir(), 'velmora-web-frameable-'));
    cpSync(site, folder, {recursive : true});
    rmSync(path.join(folder, '_headers'));
    const served = await serve(folder);
    return {
        url : served.url,
        async stop() {
            await served.stop();
            rmSync(folder, {recursive : true, force : true});
        },
    };
}

// What a page runs when every part of it comes from one build.
const wholeBuild = (modules, build) => ({
    page : build,
    style : build,
    modules : Object.fromEntries(modules.map((module) => [module, build])),
});

// Which build each part of the page came from, read once its modules have made the window.
const buildsInUse = (page) => page.evaluate(async () => {
    const started = () => document.querySelector('#FormMain:not(.first-view)') !== null;
    while (!started())
        await new Promise((resolve) => setTimeout(resolve, 20));
    return {
        page : document.querySelector('meta[name="velmora-build"]')?.content,
        style : getComputedStyle(document.documentElement)
                    .getPropertyValue('--velmora-build')
                    .trim()
                    .replaceAll('"', ''),
        modules : Object.fromEntries(globalThis.velmoraBuilds),
    };
});

// A screenshot of the window with nothing focused, once its fonts and pictures are in: the PNG and
// its pixels.
async function windowShot(page)
{
    await page.evaluate(async () => {
        document.activeElement?.blur();
        await document.fonts.ready;
        await Promise.all([...document.images ].map((picture) => picture.decode()));
    });
    const bytes = await (await page.$('#FormMain')).screenshot();
    return {bytes, png : decodePng(bytes)};
}

// The page as it shows before its modules and the core have loaded: they are refused.
async function withoutScripts(page)
{
    await page.setRequestInterception(true);
    page.on(
        'request',
        (request) => /\.(js|wasm)$/.test(new URL(request.url()).pathname) ? request.abort()
                                                                          : request.continue(),
    );
    return page;
}

// The first pixel at which two screenshots differ, or null where they are the same.
function firstDifference(a, b)
{
    if (a.width !== b.width || a.height !== b.height)
        return `${a.width}×${a.height} against ${b.width}×${b.height}`;
    for (let y = 0; y < a.height; y++)
        for (let x = 0; x < a.width; x++)
            if (a.at(x, y).join() !== b.at(x, y).join())
                return `(${x}, ${y}): ${a.at(x, y)} against ${b.at(x, y)}`;
    return null;
}

async function waitForWorker(page)
{
    await page.waitForFunction(
        async () => (await navigator.serviceWorker.ready).active?.state === 'activated');
}

// Has the browser look for a new worker now, and waits until the one it finds is installed or has
// failed. A worker installed takes over, and the page's reload may cut the wait short.
async function lookForUpdate(page)
{
    await page
        .evaluate(async () => {
            const registration = await navigator.serviceWorker.getRegistration();
            await registration.update().catch(() => {});
            const worker = registration.installing;
            if (!worker)
                return;
            await new Promise((resolve) => {
                const settled = () => worker.state !== 'installing' && resolve();
                worker.addEventListener('statechange', settled);
                settled();
            });
        })
        .catch((error) => {
            if (!/context was destroyed|navigat/i.test(error.message))
                throw error;
        });
}

// Two marked builds of the site, "first" and "second", in a folder of their own: `use` gets a page
// opened on the first, its worker active, and `serveBuild(name)`, which serves another folder of that
// folder at the same address instead. The page must have met no problem; the folder and the server go.
async function withTwoBuilds(browser, use)
{
    const work = mkdtempSync(path.join(tmpdir(), 'velmora-web-builds-'));
    let builds;
    try {
        const modules = markedBuild(path.join(work, 'first'), 'first');
        markedBuild(path.join(work, 'second'), 'second');
        builds = await serve(path.join(work, 'first'));
        const port = builds.port;
        const serveBuild = async (name) => {
            await builds.stop();
            builds = await serve(path.join(work, name), port);
        };
        const page = await openPage(browser, builds.url);
        await load(page, builds.url);
        await waitForWorker(page);
        await use({work, modules, page, serveBuild});
        assert.deepEqual(page.problems, []);
        await page.close();
    } finally {
        await builds?.stop();
        rmSync(work, {recursive : true, force : true});
    }
}

for (const name of browsers) {
    describe(name, () => {
        let browser;
        let server;
        let page;
        before(async () => {
            server = await serve(site);
            browser = await launch(name);
            page = await openPage(browser, server.url);
            await load(page, server.url);
        });
        after(async () => {
            await browser?.close();
            await server?.stop();
        });

        test('a strict security policy, the window\'s title and an icon that loads', async () => {
            const policy
                = await page.$eval('meta[http-equiv="Content-Security-Policy"]', (meta) => meta.content);
            const directives = Object.fromEntries(
                policy.split(';').map((directive) => directive.trim().split(/\s+/)).map(([
                    key, ...values
                ]) => [key, values.sort()]),
            );
            assert.deepEqual(
                directives['script-src'] ?? directives['default-src'], [ "'self'", "'wasm-unsafe-eval'" ]);
            assert.deepEqual(directives['style-src'] ?? directives['default-src'], [ "'self'" ]);
            assert.deepEqual(directives['object-src'], [ "'none'" ]);
            assert.deepEqual(directives['base-uri'], [ "'none'" ]);
            assert.equal(await page.title(), 'Velmora');
            const icon = await page.$eval('link[rel="icon"]', (link) => link.href);
            assert.equal(await page.evaluate(async (href) => (await fetch(href)).status, icon), 200);
            // Nothing kept but the service worker's cache.
            assert.deepEqual(
                await page.evaluate(() => [document.cookie, localStorage.length, sessionStorage.length]),
                [ '', 0, 0 ],
            );
        });

        test('the first view, shown before the module has loaded, is the window the module draws',
            async () => {
                // Firefox over WebDriver BiDi cannot emulate the dark scheme.
                for (const scheme of name === 'chromium' ? [ 'light', 'dark' ] : [ 'light' ]) {
                    // A context of their own, where no service worker answers for the page.
                    const context = await browser.createBrowserContext();
                    try {
                        // One page at a time: a page in the background draws nothing.
                        const inScheme = async (shown) => {
                            if (name === 'chromium')
                                await shown.emulateMediaFeatures(
                                    [ {name : 'prefers-color-scheme', value : scheme} ]);
                            return shown;
                        };
                        const first
                            = await withoutScripts(await inScheme(await openPage(context, server.url)));
                        await first.goto(server.url, {waitUntil : 'load'});
                        assert.equal(
                            await first.$$eval('#FormMain.first-view img', (pictures) => pictures.length), 5);
                        const firstShot = await windowShot(first);
                        keep(browser, `first-view-${scheme}.png`, firstShot.bytes);
                        await first.close();
                        const live = await inScheme(await openPage(context, server.url));
                        await load(live, server.url);
                        assert.equal(firstDifference(firstShot.png, (await windowShot(live)).png), null);
                    } finally {
                        await context.close();
                    }
                }

                // On a narrow screen the window waits for the module, which sizes it to the screen, rather
                // than show at the design's size first.
                const context = await browser.createBrowserContext();
                try {
                    const narrow = await withoutScripts(
                        await openPage(
                            context, server.url, {width : 390, height : 844, deviceScaleFactor : 1}),
                    );
                    await narrow.goto(server.url, {waitUntil : 'load'});
                    assert.equal(await narrow.$eval('#FormMain', (form) => getComputedStyle(form).visibility),
                        'hidden');
                } finally {
                    await context.close();
                }
            });

        // Typed, or pasted in several lines and typed on, into the first view's field while the core is
        // still on its way. The first view's field keeps the same first lines as the window's field. Keys
        // typed at once go to the field, which has the focus from the first frame, and replace its "0",
        // even before any script has come.
        const earlyEntries = [
            {how : 'typed', held : /\.(js|wasm)$/, enter : (early) => early.keyboard.type('42')},
            {
                how : 'pasted',
                held : /\.wasm$/,
                enter : async (early) => {
                    await allowClipboard(early.browserContext(), name, server.url);
                    await early.bringToFront();
                    for (const {text, firstLine} of pastesOfSeveralLines) {
                        await pasteOverEntry(early, name, text);
                        assert.equal(await early.$eval('#EditNr', (field) => field.value), firstLine,
                            JSON.stringify(text));
                    }
                    await pasteOverEntry(early, name, '4\r\n99');
                    await early.keyboard.type('2');
                },
            },
        ];
        for (const {how, held : holds, enter} of earlyEntries) {
            test(`text ${how} before the module has loaded shows at once, stays, and is converted`,
                async () => {
                    const context = await browser.createBrowserContext();
                    try {
                        const early = await openPage(context, server.url);
                        await early.setRequestInterception(true);
                        const held = [];
                        let holding = true;
                        early.on(
                            'request',
                            (request) => holding && holds.test(new URL(request.url()).pathname)
                                ? held.push(request)
                                : request.continue(),
                        );
                        // The page's scripts may be held, and the document is not loaded until they have run.
                        const loaded = early.goto(server.url, {waitUntil : 'load'});
                        await eventually(() => assert.equal(held.length, 1));
                        // Typed once the field shows focused, as a user would.
                        await early.waitForFunction(() => document.activeElement?.id === 'EditNr');
                        await early.bringToFront();
                        await enter(early);
                        assert.deepEqual(
                            await early.$eval(
                                '#FormMain', (form) => [form.className, form.querySelector('#EditNr').value]),
                            [ 'first-view', '42' ],
                        );
                        holding = false;
                        await Promise.all(held.map((request) => request.continue()));
                        await loaded;
                        await waitForWindow(early);
                        assert.deepEqual(
                            await early.$eval('#EditNr',
                                (field) => [field.value, field.selectionStart, field.selectionEnd,
                                    document.activeElement === field]),
                            [ '42', 2, 2, true ],
                        );
                        await eventually(() => checkReadouts(early, bankProgram));
                    } finally {
                        await context.close();
                    }
                });
        }

        // Where the core cannot come, the page says why, on the page and to a screen reader, takes no
        // more keys into a window that will never answer, shows its window on a phone too, and still
        // keeps its files where it can, so that a visit whose module did not arrive heals on the next.
        const unloaded = 'Velmora cannot run: its files did not load. Reload the page to try again.';
        const unsupported
            = 'Velmora cannot run in this browser: it needs WebAssembly, which is turned off here.';
        const failures = [
            {how : 'the core\'s module answers 404', sentence : unloaded, without : 'velmora.wasm'},
            {
                how : 'the core\'s module does not arrive',
                sentence : unloaded,
                heals : true,
                prepare : async (early) => {
                    await early.setRequestInterception(true);
                    let dropped = false;
                    early.on('request', (request) => {
                        const drop = !dropped && new URL(request.url()).pathname.endsWith('.wasm');
                        dropped ||= drop;
                        return drop ? request.abort() : request.continue();
                    });
                },
            },
            {
                how : 'the browser has no WebAssembly',
                sentence : unsupported,
                prepare : (early) => early.evaluateOnNewDocument(() => delete globalThis.WebAssembly),
            },
        ];
        for (const {how, sentence, without, heals, prepare} of failures) {
            test(`${how}: the page says it cannot run, and why`, async () => {
                const work = mkdtempSync(path.join(tmpdir(), 'velmora-web-failure-'));
                const context = await browser.createBrowserContext();
                let host;
                try {
                    cpSync(site, work, {recursive : true});
                    if (without)
                        rmSync(path.join(work, without));
                    host = await serve(work);
                    const early = await openPage(
                        context, host.url, {width : 390, height : 844, deviceScaleFactor : 1});
                    await prepare?.(early);
                    await early.goto(host.url, {waitUntil : 'load'});
                    await eventually(
                        async () => assert.equal(
                            await early.$eval('#Announcement', (region) => region.textContent), sentence),
                    );
                    assert.deepEqual(
                        await early.$eval(
                            '#Notice', (notice) => [notice.textContent, notice.getClientRects().length > 0]),
                        [ sentence, true ],
                    );
                    assert.equal(await early.$eval('#FormMain', (form) => getComputedStyle(form).visibility),
                        'visible');
                    await early.bringToFront();
                    await early.focus('#EditNr');
                    await early.keyboard.type('42');
                    assert.equal(await early.$eval('#EditNr', (field) => field.value), '');
                    if (heals) {
                        await waitForWorker(early);
                        await load(early, host.url);
                        await typeEntry(early, '117');
                        await eventually(
                            async () => assert.equal(
                                await early.$eval('#EditD10', (field) => field.value), drumSet.message));
                    }
                } finally {
                    await context.close();
                    await host?.stop();
                    rmSync(work, {recursive : true, force : true});
                }
            });
        }

        if (name === 'chromium')
            test('scripts turned off: the page says it cannot run, and why', async () => {
                const context = await browser.createBrowserContext();
                try {
                    const early = await openPage(context, server.url);
                    await early.setJavaScriptEnabled(false);
                    await early.goto(server.url, {waitUntil : 'load'});
                    assert.deepEqual(
                        await early.$$eval('.notice',
                            (notices) => notices.filter((notice) => notice.getClientRects().length > 0)
                                             .map((notice) => notice.textContent)),
                        [
                            'Velmora cannot run in this browser: it needs JavaScript, which is turned off here.'
                        ],
                    );
                } finally {
                    await context.close();
                }
            });

        test('light and dark: the readouts stay as the core draws them', async () => {
            for (const scheme of ['light', 'dark']) {
                if (name === 'chromium')
                    await page.emulateMediaFeatures([ {name : 'prefers-color-scheme', value : scheme} ]);
                else if (scheme === 'dark')
                    continue; // Firefox over WebDriver BiDi cannot emulate the scheme.
                for (const answer of [drumSet, bankProgram]) {
                    await typeEntry(page, answer === drumSet ? '117' : '42');
                    await eventually(() => checkReadouts(page, answer));
                    keep(browser, `${scheme}-${answer.drumView ? 'drum-set' : 'bank'}.png`,
                        await page.screenshot());
                }
            }
        });

        if (name === 'chromium') {
            test('forced colours: the readouts take the scheme\'s colours, without the yellow', async () => {
                // Through the protocol itself: puppeteer's own call knows no forced colours.
                const cdp = await page.createCDPSession();
                await cdp.send('Emulation.setEmulatedMedia',
                    {features : [ {name : 'forced-colors', value : 'active'} ]});
                await typeEntry(page, '117');
                await eventually(async () => {
                    const shot = decodePng(await (await page.$('#FormMain')).screenshot());
                    for (const readout of Object.values(drumSet.readouts).filter((r) => r.drumView)) {
                        const [left, top, width, height] = readout.rect;
                        for (let y = top; y < top + height; y++)
                            for (let x = left; x < left + width; x++)
                                assert.notDeepEqual(
                                    shot.at(x, y), [ 255, 255, 0 ], `yellow at ${x},${y} in forced colours`);
                    }
                });
                keep(browser, 'forced-colours.png', await page.screenshot());
                await cdp.send('Emulation.setEmulatedMedia', {features : []});
                await cdp.detach();
            });

            test('installable: Chromium names no installability error', async () => {
                await page.waitForFunction(
                    async () => (await navigator.serviceWorker.ready).active?.state === 'activated');
                const cdp = await page.createCDPSession();
                const {installabilityErrors} = await cdp.send('Page.getInstallabilityErrors');
                await cdp.detach();
                assert.deepEqual(installabilityErrors, []);
            });

            test('a phone held upright: the window fits as large as it can, with touch targets of 24 px',
                async () => {
                    const phone = await openPage(browser, server.url, {
                        width : 390,
                        height : 844,
                        deviceScaleFactor : 3,
                        isMobile : true,
                        hasTouch : true,
                    });
                    await load(phone, server.url);
                    await typeEntry(phone, '117');
                    const layout = await eventually(async () => {
                        const found = await phone.evaluate((names) => {
                            const box = (element) => {
                                const r = element.getBoundingClientRect();
                                return [ r.left, r.top, r.width, r.height ];
                            };
                            // The side of the largest square, up to 24 CSS px, that holds the control's
                            // centre and whose every point a touch would take to the control.
                            const touchSquare = (element) => {
                                const r = element.getBoundingClientRect();
                                const [cx, cy] =
                                    [ Math.floor(r.left + r.width / 2), Math.floor(r.top + r.height / 2) ];
                                // Each CSS pixel within 24 of the centre, and the largest square of hits
                                // ending at it.
                                const reach = 24;
                                const size = 2 * reach;
                                const largest = Array.from({length : size}, () => new Array(size).fill(0));
                                let best = 0;
                                for (let i = 0; i < size; i++)
                                    for (let j = 0; j < size; j++) {
                                        const hit = element.contains(document.elementFromPoint(
                                            cx - reach + j + 0.5, cy - reach + i + 0.5));
                                        if (!hit)
                                            continue;
                                        const side = i > 0 && j > 0 ? 1
                                                + Math.min(largest[i - 1][j], largest[i][j - 1],
                                                    largest[i - 1][j - 1])
                                                                    : 1;
                                        largest[i][j] = side;
                                        if (i >= reach && j >= reach && side >= Math.max(i, j) - reach + 1)
                                            best = Math.max(best, side);
                                    }
                                return Math.min(best, reach);
                            };
                            const form = document.getElementById('FormMain');
                            const controls = {};
                            for (const element of form.querySelectorAll('[id]'))
                                if (element.getClientRects().length)
                                    controls[element.id] = box(element);
                            const lcd = document.getElementById('LCDCh');
                            return {
                                form : box(form),
                                scrollWidth : document.documentElement.scrollWidth,
                                controls,
                                targets : Object.fromEntries(names.map(
                                    (label) => [label,
                                        touchSquare(document.querySelector(`[aria-label="${label}"]`))])),
                                canvas : [ lcd.width, lcd.height ],
                            };
                        }, touchTargets);
                        assert.ok(found.controls.LCDCh, 'the drum-set view shows');
                        return found;
                    });
                    keep(browser, 'phone.png', await phone.screenshot());
                    assert.deepEqual(phone.problems, []);
                    await phone.close();

                    // Fits the width without scrolling, and is as large as fits: within a few pixels of the
                    // width.
                    const [left, , width, height] = layout.form;
                    const scale = width / 307;
                    assert.ok(left >= 0 && left + width <= 390 && layout.scrollWidth <= 390,
                        JSON.stringify(layout.form));
                    assert.ok(width >= 390 - 32, `the window is ${width} px wide on a 390 px screen`);
                    assert.ok(Math.abs(height / 218 - scale) < 0.01, 'scaled alike both ways');
                    // Each control keeps its design place, scaled; only the touch targets may grow.
                    for (const [id, [ x, y, w, h ]] of Object.entries(layout.controls)) {
                        if (!placedControls.includes(id) || id === 'SpeedButton1' || id === 'UDCh')
                            continue;
                        const design = core.controls[id].map((v) => v * scale);
                        const placed = [ x - layout.form[0], y - layout.form[1], w, h ];
                        for (const [i, v] of placed.entries())
                            assert.ok(
                                Math.abs(v - design[i]) <= 1, `${id} at ${placed} instead of ${design}`);
                    }
                    for (const [label, side] of Object.entries(layout.targets))
                        assert.equal(
                            side, 24, `${label} takes touches in a square of ${side} CSS px at most`);
                    // The readouts are drawn in device pixels, not stretched.
                    const [, , lcdWidth, lcdHeight] = layout.controls.LCDCh;
                    assert.deepEqual(layout.canvas, [ Math.round(lcdWidth * 3), Math.round(lcdHeight * 3) ]);
                });
        }

        test('a window opened with no room lays itself out once it has some', async () => {
            const frameable = await serveWithoutHeaders();
            const host = await openPage(browser, frameable.url);
            await load(host, frameable.url);
            // The page in a frame of no width, as a window is for a moment while it opens.
            const frameElement = await host.evaluateHandle((url) => {
                const frame = document.createElement('iframe');
                frame.style.cssText = 'position: fixed; left: 0; top: 0; width: 0; height: 360px; border: 0';
                frame.src = url;
                document.body.append(frame);
                return frame;
            }, frameable.url);
            const frame = await frameElement.contentFrame();
            // The window takes over from the first view and focuses its field once it has laid itself out.
            await frame.waitForFunction(
                () => document.activeElement?.id === 'EditNr'
                    && !document.getElementById('FormMain').classList.contains('first-view'),
            );
            await frameElement.evaluate((frame) => { frame.style.width = '390px'; });
            await eventually(async () => {
                const readouts = await frame.evaluate(
                    () => [...document.querySelectorAll('#GroupBank canvas, #GroupPgm canvas')].map(
                        (canvas) => {
                            const r = canvas.getBoundingClientRect();
                            let lit = false;
                            if (canvas.width > 0 && canvas.height > 0) {
                                const {data}
                                = canvas.getContext('2d').getImageData(0, 0, canvas.width, canvas.height);
                                for (let i = 0; i < data.length && !lit; i += 4)
                                    lit = data[i] === 255 && data[i + 1] === 255 && data[i + 2] === 0;
                            }
                            return {
                                id : canvas.id,
                                size : [ canvas.width, canvas.height ],
                                css : [ r.width, r.height ],
                                lit
                            };
                        }),
                );
                assert.ok(readouts.length > 0);
                for (const {id, size, css, lit} of readouts) {
                    assert.ok(css[0] > 0 && css[1] > 0, `${id} takes no room`);
                    assert.deepEqual(
                        size, css.map(Math.round), `${id} is drawn at ${size} for ${css} CSS px`);
                    assert.ok(lit, `${id} shows no lit dot`);
                }
            });
            assert.deepEqual(host.problems, []);
            await host.close();
            await frameable.stop();
        });

        test('after one visit the page works with the server gone', async () => {
            const gone = await serve(site);
            const page = await openPage(browser, gone.url);
            await load(page, gone.url);
            await waitForWorker(page);
            await gone.stop();
            await page.reload({waitUntil : 'load'});
            await waitForWindow(page);
            await typeEntry(page, '117');
            await eventually(() => checkReadouts(page, drumSet));
            assert.equal(await page.evaluate(() => document.fonts.status), 'loaded');
            assert.deepEqual(page.problems, []);
            await page.close();
        });

        test('a changed build replaces every file at once', async () => {
            await withTwoBuilds(browser, async ({modules, page, serveBuild}) => {
                const uniform = (build) => wholeBuild(modules, build);
                assert.deepEqual(await buildsInUse(page), uniform('first'));

                // The second build at the same address. One more visit finds it, and the page moves onto it
                // by itself once it is whole; each visit on the way runs one build whole.
                await serveBuild('second');
                await page.reload({waitUntil : 'load'});
                const seen = [];
                await eventually(async () => {
                    const inUse = await buildsInUse(page);
                    seen.push(inUse);
                    assert.deepEqual(inUse, uniform('second'));
                });
                for (const inUse of seen) {
                    const build = inUse.page === 'first' ? 'first' : 'second';
                    assert.deepEqual(inUse, uniform(build), 'a visit ran files of both builds');
                }
                // The old build's cache is gone, and the page works.
                assert.equal((await page.evaluate(() => caches.keys())).length, 1);
                await typeEntry(page, '117');
                await eventually(() => checkReadouts(page, drumSet));
            });
        });

        test('a worker uploaded before the rest of its build waits for the rest', async () => {
            await withTwoBuilds(browser, async ({work, modules, page, serveBuild}) => {
                // The host halfway through uploading the second build: its worker beside the first's files.
                const halfway = path.join(work, 'halfway');
                cpSync(path.join(work, 'first'), halfway, {recursive : true});
                copyFileSync(path.join(work, 'second', 'sw.js'), path.join(halfway, 'sw.js'));
                await serveBuild('halfway');
                await page.reload({waitUntil : 'load'});
                await lookForUpdate(page);

                // The upload done, a later visit moves the page onto the second build.
                await serveBuild('second');
                await page.reload({waitUntil : 'load'});
                await eventually(
                    async () => assert.deepEqual(await buildsInUse(page), wholeBuild(modules, 'second')));
                assert.equal((await page.evaluate(() => caches.keys())).length, 1);
            });
        });

        test('an update waits while the window holds what the user did, and comes with the next visit',
            async () => {
                await withTwoBuilds(browser, async ({modules, page, serveBuild}) => {
                    await page.bringToFront();
                    await typeEntry(page, '42');
                    await page.evaluate(() => { globalThis.velmoraVisit = 'typed into'; });

                    // The second build at the same address, found while the entry is being typed: it installs
                    // and waits. A page that moved onto it would be gone with its entry, and this evaluation
                    // with it.
                    await serveBuild('second');
                    await page.evaluate(async () => {
                        const registration = await navigator.serviceWorker.getRegistration();
                        await registration.update();
                        while (!registration.waiting)
                            await new Promise((resolve) => setTimeout(resolve, 20));
                        // Time for a take-over that should not come.
                        await new Promise((resolve) => setTimeout(resolve, 1000));
                    });
                    assert.deepEqual(
                        await page.evaluate(
                            () => [globalThis.velmoraVisit, document.getElementById('EditNr').value]),
                        [ 'typed into', '42' ],
                    );
                    assert.deepEqual(await buildsInUse(page), wholeBuild(modules, 'first'));

                    // The next visit opens with nothing to lose, and moves onto the second build whole.
                    await page.reload({waitUntil : 'load'});
                    await eventually(
                        async () => assert.deepEqual(await buildsInUse(page), wholeBuild(modules, 'second')));
                    await typeEntry(page, '117');
                    await eventually(() => checkReadouts(page, drumSet));
                });
            });

        test('a page of another origin cannot show the page in a frame', async () => {
            // A page of another origin with two frames: one of its own, which shows, and the page.
            const framer = createServer((request, response) => {
                response.writeHead(200, {'Content-Type' : 'text/html; charset=utf-8'});
                response.end(
                    request.url === '/' ? `<iframe src="own"></iframe><iframe src="${server.url}"></iframe>`
                                        : '<p id="own">shown</p>',
                );
            });
            await new Promise((resolve) => framer.listen(0, '127.0.0.1', resolve));
            const page = await browser.newPage();
            try {
                const origin = `http://127.0.0.1:${framer.address().port}/`;
                await page.goto(origin, {waitUntil : 'load'});
                const frames = page.mainFrame().childFrames();
                const own = frames.find((frame) => frame.url() === `${origin}own`);
                assert.ok(own && (await own.$('#own')), 'the framing page\'s own frame does not show');
                // A refused frame shows the browser's own error page instead.
                assert.deepEqual(
                    frames.filter((frame) => frame !== own)
                        .map((frame) => frame.url().startsWith(server.url)),
                    [ false ],
                    'the page shows in another origin\'s frame',
                );
            } finally {
                await page.close();
                framer.closeAllConnections();
                await new Promise((resolve) => framer.close(resolve));
            }
        });

        test('nothing went wrong on the way', () => { assert.deepEqual(page.problems, []); });
    });
}
