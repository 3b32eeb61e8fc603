// Measures the web page for scripts/bench: writes its raw samples into the file given, a record of each
// figure a line, {"figure": NAME, "unit": UNIT, "samples": [...]}, for bench/report.py to reckon.
//   first-visit             bytes the server sent for a first visit, until the service worker is
//                           active and the page drawn: headers and compressed bodies, as on the wire
//   {chromium,firefox}-{velmora,plain,plain-font}[-again]
//                           navigation start to the first frame with every readout drawn (with the
//                           one label shown, for the plain pages), alternating, each in a new context:
//                           its first visit, and the visit after it; the plain page's label in the
//                           browser's own font, and in the design's face served as a web font
//   {chromium,firefox}-velmora-live[-again]
//                           likewise, to the first such frame of the window that the module made over
//                           the page's first view
//   keystroke, switch, floor
//                           input events' work in Chromium's trace: keystrokes in the bank view,
//                           keystrokes that switch the view, and keystrokes into a bare field
//
// usage: node bench.mjs SERVER SITE MODULES OUT ROUNDS
import {spawn} from 'node:child_process';
import {copyFileSync, mkdirSync, mkdtempSync, rmSync, writeFileSync} from 'node:fs';
import {createRequire} from 'node:module';
import net from 'node:net';
import {tmpdir} from 'node:os';
import path from 'node:path';
import {createInterface} from 'node:readline';

const [server, site, modules, out, roundsText] = process.argv.slice(2);
const rounds = Number(roundsText);
if (!out || !(rounds > 0)) {
    console.error('usage: node bench.mjs SERVER SITE MODULES OUT ROUNDS');
    process.exit(2);
}
const puppeteer = createRequire(path.resolve(modules, 'package.json'))('puppeteer-core');
const work = mkdtempSync(path.join(tmpdir(), 'velmora-web-bench-'));

// Every figure's samples in the order taken, with their unit, written out once all are taken.
const figures = new Map();
function note(figure, unit, ...samples)
{
    if (!figures.has(figure))
        figures.set(figure, {figure, unit, samples : []});
    figures.get(figure).samples.push(...samples);
}

// The readouts of the page's first view, and the plain page's label.
const velmoraDrawn = [ '#LCDMSB', '#LCDLSB', '#LCD16', '#LCDMIDI', '#LCDB' ];
const plainDrawn = [ '#Label' ];

async function serve(folder)
{
    const child = spawn(
        process.execPath, [ server, folder, '--port', '0' ], {stdio : [ 'ignore', 'pipe', 'inherit' ]});
    const first
        = await new Promise((resolve) => createInterface({input : child.stdout}).once('line', resolve));
    return {url : first, child};
}

// A proxy in front of a server that counts the bytes the server sends.
async function countingProxy(target)
{
    const upstream = new URL(target);
    const proxy = {bytes : 0};
    proxy.server = net.createServer((client) => {
        const origin = net.connect(Number(upstream.port), upstream.hostname);
        origin.on('data', (chunk) => { proxy.bytes += chunk.length; });
        client.pipe(origin).pipe(client);
        client.on('error', () => origin.destroy());
        origin.on('error', () => client.destroy());
    });
    await new Promise((resolve) => proxy.server.listen(0, '127.0.0.1', resolve));
    proxy.url = `http://127.0.0.1:${proxy.server.address().port}/`;
    return proxy;
}

async function launch(name)
{
    return puppeteer.launch(
        name === 'chromium' ? {
            browser : 'chrome',
            executablePath : '/usr/bin/chromium',
            headless : true,
            userDataDir : mkdtempSync(path.join(work, 'chromium-')),
            args : [
                ...(process.getuid() === 0 ? [ '--no-sandbox' ] : []),
                '--disable-background-networking',
                '--disable-component-update',
                '--no-first-run',
            ],
        }
                            : {
                                  browser : 'firefox',
                                  executablePath : '/usr/bin/firefox-esr',
                                  headless : true,
                                  userDataDir : mkdtempSync(path.join(work, 'firefox-')),
                              },
    );
}

// Notes the time of the first animation frame at which every element named is drawn: a canvas
// painted, a picture loaded, any other element shown, and the fonts loaded.
function watchFirstFrame(selectors)
{
    const drawn = (selector) => {
        const element = document.querySelector(selector);
        if (!element)
            return false;
        if (element instanceof HTMLCanvasElement)
            return element.width > 0 && element.getContext('2d').getImageData(0, 0, 1, 1).data[3] !== 0;
        if (element instanceof HTMLImageElement)
            return element.complete && element.naturalWidth > 0;
        return element.getClientRects().length > 0;
    };
    // The page's window is live once the module has made it anew over the first view.
    const live = () => !document.querySelector('#FormMain.first-view');
    const tick = (now) => {
        const complete = document.fonts.status === 'loaded' && selectors.every(drawn);
        if (complete)
            globalThis.velmoraFirstFrame ??= now;
        if (complete && live())
            globalThis.velmoraLive = now;
        else
            requestAnimationFrame(tick);
    };
    requestAnimationFrame(tick);
}

// The first frame of a first visit, in a new context, and of the visit after it, once the page's
// service worker (where it has one) is active.
async function firstFrames(browser, url, selectors)
{
    const context = await browser.createBrowserContext();
    const page = await context.newPage();
    await page.setViewport({width : 480, height : 360, deviceScaleFactor : 1});
    await page.evaluateOnNewDocument(watchFirstFrame, selectors);
    const frames = [];
    for (const visit of ['first', 'again']) {
        await page.goto(url);
        const handle
            = await page.waitForFunction(() => globalThis.velmoraLive && [ velmoraFirstFrame, velmoraLive ], {
                  timeout : 120_000,
              });
        frames.push(await handle.jsonValue());
        if (visit === 'first')
            await page.waitForFunction(
                async () => !navigator.serviceWorker.controller
                        && !(await navigator.serviceWorker.getRegistration())
                    ? true
                    : (await navigator.serviceWorker.ready).active?.state === 'activated',
                {timeout : 120_000},
            );
    }
    await context.close();
    return frames;
}

const plainSite = path.join(work, 'plain');
mkdirSync(plainSite);
// A plain page: the least an HTML page holds, and what its head and body are given.
const plainPage = (file, head, body) => writeFileSync(
    path.join(plainSite, file),
    '<!doctype html>\n<html lang="en">\n<head>\n<meta charset="utf-8">\n<title>Plain</title>\n' +
        `${head}</head>\n<body>\n${body}\n</body>\n</html>\n`,
);
const label = '<span id="Label">Enter Bank Program #: B</span>';
plainPage('index.html', '', label);
plainPage('field.html', '', '<input id="Field">');

// The same label in the page's face, served as a web font the way the page serves it: the floor of any
// page that draws its text in that face.
mkdirSync(path.join(plainSite, 'fonts'));
copyFileSync(path.join(site, 'fonts', 'tahoma.woff2'), path.join(plainSite, 'fonts', 'tahoma.woff2'));
writeFileSync(
    path.join(plainSite, 'font.css'),
    '@font-face {\n  font-family: "Tahoma";\n  src: url("fonts/tahoma.woff2") format("woff2");\n}\n\n' +
        'body {\n  font: 11px "Tahoma";\n}\n',
);
plainPage(
    'font.html',
    '<link rel="stylesheet" href="font.css">\n' +
        '<link rel="preload" href="fonts/tahoma.woff2" as="font" type="font/woff2" crossorigin>\n',
    label,
);

const velmora = await serve(site);
const plain = await serve(plainSite);
try {
    // The first visit's bytes, through the counting proxy.
    {
        const proxy = await countingProxy(velmora.url);
        const browser = await launch('chromium');
        const page = await browser.newPage();
        await page.evaluateOnNewDocument(watchFirstFrame, velmoraDrawn);
        await page.goto(proxy.url);
        await page.waitForFunction(() => globalThis.velmoraFirstFrame, {timeout : 120_000});
        await page.waitForFunction(
            async () => (await navigator.serviceWorker.ready).active?.state === 'activated', {
                timeout : 120_000,
            });
        await browser.close();
        note('first-visit', 'bytes', proxy.bytes);
        proxy.server.close();
    }

    // Load to first complete frame, the page and the plain pages in turn; the first round warms up.
    const pages = {
        plain : [ plain.url, plainDrawn ],
        'plain-font' : [ `${plain.url}font.html`, plainDrawn ],
        velmora : [ velmora.url, velmoraDrawn ],
    };
    for (const name of ['chromium', 'firefox']) {
        const browser = await launch(name);
        for (let round = 0; round <= rounds; round++) {
            const order = Object.keys(pages);
            if (round % 2 === 1)
                order.reverse();
            for (const which of order) {
                const [first, again] = await firstFrames(browser, ...pages[which]);
                if (round === 0)
                    continue;
                const noteFrame = (figure, time) => note(figure, 'us', Math.round(time * 1000));
                noteFrame(`${name}-${which}`, first[0]);
                noteFrame(`${name}-${which}-again`, again[0]);
                if (which === 'velmora') {
                    noteFrame(`${name}-${which}-live`, first[1]);
                    noteFrame(`${name}-${which}-live-again`, again[1]);
                }
            }
        }
        await browser.close();
    }

    // Keystrokes, timed by Chromium's own trace of each input event's dispatch, in the page and, as
    // their floor, in a bare field of the plain page.
    {
        const browser = await launch('chromium');
        const page = await browser.newPage();
        const inputTimes = async (selector, prefix, keys, times) => {
            await page.click(selector, {count : 3});
            await page.keyboard.press('Backspace');
            await page.keyboard.type(prefix);
            await page.tracing.start({categories : [ 'devtools.timeline' ]});
            for (let i = 0; i < times; i++)
                for (const key of keys)
                    await page.keyboard.press(key);
            const {traceEvents} = JSON.parse(Buffer.from(await page.tracing.stop()).toString('utf8'));
            const found = traceEvents
                              .filter((event) => event.name === 'EventDispatch'
                                      && event.args?.data?.type === 'input' && event.ph === 'X')
                              .map((event) => event.dur);
            if (found.length !== times * keys.length)
                throw new Error(
                    `the trace held ${found.length} input events for ${times * keys.length} keystrokes`);
            return found;
        };
        // Four kinds of keystroke take turns: "4", "42", "4" and the empty field.
        const bankKeys = [ '4', '2', 'Backspace', 'Backspace' ];
        await page.goto(`${plain.url}field.html`);
        note('floor', 'us', ...(await inputTimes('#Field', '', bankKeys, 250)));
        await page.goto(velmora.url);
        await page.waitForSelector('#FormMain:not(.first-view) #EditNr');
        note('keystroke', 'us', ...(await inputTimes('#EditNr', '', bankKeys, 250)));
        // From "11" to the drum set "117" and back.
        note('switch', 'us', ...(await inputTimes('#EditNr', '11', [ '7', 'Backspace' ], 100)));
        await browser.close();
    }
    writeFileSync(out, [...figures.values() ].map((figure) => `${JSON.stringify(figure)}\n`).join(''));
} finally {
    velmora.child.kill();
    plain.child.kill();
    rmSync(work, {recursive : true, force : true});
}
