// What every web test shares: the built site and its server, Debian's two browsers driven through
// puppeteer-core, the window core's own answers, and a watch over each page for anything it should
// never do.
import {execFileSync, spawn} from 'node:child_process';
import {mkdirSync, mkdtempSync, rmSync, writeFileSync} from 'node:fs';
import {createRequire} from 'node:module';
import {tmpdir} from 'node:os';
import path from 'node:path';
import {createInterface} from 'node:readline';

import {decodePng} from './png.mjs';

function setting(name)
{
    const value = process.env[name];
    if (!value)
        throw new Error(`${name} is not set: run the web tests through CTest`);
    return value;
}

export const site = setting('VELMORA_WEB_SITE');
export const homepage = setting('VELMORA_HOMEPAGE_URL');
const server = setting('VELMORA_WEB_SERVER');
const artifacts = setting('VELMORA_WEB_ARTIFACTS');

// Installed by the build beside it, not in the sources.
const puppeteer = createRequire(path.join(setting('VELMORA_WEB_MODULES'), 'package.json'))('puppeteer-core');

// The controls that keep the design's place and size at any scale: all but the captions, which grow
// where their font needs it.
export const placedControls = [
    'EditNr', 'GroupBank', 'GroupPgm', 'GroupDrum', 'EditD10', 'SpeedButton1', 'UDCh', 'LCDMSB', 'LCDLSB',
    'LCD16', 'LCDB', 'LCDMIDI', 'LCDMIDI_Dr', 'LCDB_Dr', 'LCDCh'
];

// Long enough for a loaded machine: a test waits for what it expects, never for a time.
export const patience = 60_000;

// The design's places and the window core's answer to each entry at a drum channel.
export function coreAnswers(entries, channel = 10)
{
    const output = execFileSync(setting('VELMORA_READOUT_DOTS'), [ String(channel), ...entries ], {
        encoding : 'utf8',
        maxBuffer : 64 << 20,
    });
    return JSON.parse(output);
}

// One readout's rows of device pixels as the core paints it at `scale` into a canvas of the given size,
// '#' where a dot is lit.
export function coreDots(scale, width, height, chars, text)
{
    const output = execFileSync(
        setting('VELMORA_READOUT_DOTS'),
        [ 'scaled', String(scale), String(width), String(height), String(chars), text ],
        {encoding : 'utf8'},
    );
    return JSON.parse(output);
}

// Serves a folder with the page's own server; `port` 0 takes any free one. Resolves once it listens.
export async function serve(folder, port = 0)
{
    const child = spawn(process.execPath, [ server, folder, '--port', String(port) ], {
        stdio : [ 'ignore', 'pipe', 'inherit' ],
    });
    const exited = new Promise((resolve) => child.once('exit', resolve));
    const lines = createInterface({input : child.stdout});
    const first = await Promise.race([
        new Promise((resolve) => lines.once('line', resolve)),
        exited.then(
            (code) => { throw new Error(`the server ended with ${code} before printing its address`); }),
    ]);
    if (!/^http:\/\/127\.0\.0\.1:\d+\/$/.test(first))
        throw new Error(`the server printed "${first}"`);
    return {
        url : first,
        port : Number(new URL(first).port),
        async stop() {
            if (child.exitCode === null)
                child.kill();
            await exited;
        },
    };
}

// The browsers every case runs in. Each starts headless with a profile of its own, and cannot reach
// any host but this machine, so that nothing the page or its link does leaves it.
export const browsers = [ 'chromium', 'firefox' ];

export async function launch(name)
{
    const profile = mkdtempSync(path.join(tmpdir(), `velmora-${name}-`));
    const options = name === 'chromium' ? {
        browser : 'chrome',
        executablePath : '/usr/bin/chromium',
        args : [
            ...(process.getuid() === 0 ? [ '--no-sandbox' ] : []),
            '--disable-background-networking',
            '--disable-component-update',
            '--no-first-run',
            '--host-resolver-rules=MAP * ~NOTFOUND, EXCLUDE 127.0.0.1',
        ],
    }
                                        : {
                                              browser : 'firefox',
                                              executablePath : '/usr/bin/firefox-esr',
                                              extraPrefsFirefox : {
                                                  // Every other host through a proxy that is not there.
                                                  'network.proxy.type' : 1,
                                                  'network.proxy.http' : '127.0.0.1',
                                                  'network.proxy.http_port' : 9,
                                                  'network.proxy.ssl' : '127.0.0.1',
                                                  'network.proxy.ssl_port' : 9,
                                                  'network.proxy.no_proxies_on' : '127.0.0.1',
                                                  'network.proxy.allow_hijacking_localhost' : false,
                                              },
                                          };
    const browser = await puppeteer.launch({
        ...options,
        headless : true,
        userDataDir : profile,
        protocolTimeout : 4 * patience,
    });
    browser.velmoraName = name;
    const close = browser.close.bind(browser);
    browser.close = async () => {
        await close();
        rmSync(profile, {recursive : true, force : true});
    };
    return browser;
}

// A new tab at 96 dpi that records what the page must never do: a console error, an uncaught
// exception, a request that fails or is answered with an error (a missing icon included), a
// request to another origin, and a breach of its Content-Security-Policy.
export async function openPage(browser, origin, viewport = {
    width : 480,
    height : 360,
    deviceScaleFactor : 1
})
{
    const page = await browser.newPage();
    page.setDefaultTimeout(patience);
    await page.setViewport(viewport);
    const problems = [];
    page.on('console', (message) => {
        if (message.type() === 'error')
            problems.push(`console error: ${message.text()}`);
    });
    page.on('pageerror', (error) => {
        const where = error.stack?.split('\n').find((line) => /^\s*at /.test(line))?.trim();
        problems.push(`uncaught: ${error.message ?? error}${where ? ` (${where})` : ''}`);
    });
    page.on('requestfailed', (request) => {
        // A reload cut short by the next navigation is no fault of the page.
        if (!/ERR_ABORTED|NS_BINDING_ABORTED/.test(request.failure()?.errorText ?? ''))
            problems.push(`request failed: ${request.url()} ${request.failure()?.errorText}`);
    });
    page.on('request', (request) => {
        if (!request.url().startsWith(origin) && !/^(data|blob|about):/.test(request.url()))
            problems.push(`request to another origin: ${request.url()}`);
    });
    page.on('response', (response) => {
        if (response.status() >= 400)
            problems.push(`${response.status()} for ${response.url()}`);
    });
    await page.exposeFunction('velmoraViolation', (text) => problems.push(`CSP violation: ${text}`));
    await page.evaluateOnNewDocument(() => {
        document.addEventListener(
            'securitypolicyviolation',
            (event) => globalThis.velmoraViolation(
                `${event.violatedDirective} blocked ${event.blockedURI || 'inline'}`),
        );
    });
    page.problems = problems;
    return page;
}

// Loads the page and waits until the module has taken the window over from the first view that the
// page's HTML shows; what it draws then, the tests wait for.
export async function load(page, url)
{
    await page.goto(url, {waitUntil : 'load'});
    await waitForWindow(page);
}

// Waits until the module has made the window anew over the page's first view.
export async function waitForWindow(page)
{
    await page.waitForSelector('#FormMain:not(.first-view) #EditNr');
}

// Calls `check` until it passes, and fails with its last failure once patience runs out: for what the
// page shows a frame or an event later.
export async function eventually(check)
{
    const end = Date.now() + patience;
    for (;;) {
        try {
            return await check();
        } catch (error) {
            if (Date.now() > end)
                throw error;
        }
        await new Promise((resolve) => setTimeout(resolve, 50));
    }
}

// Replaces the number field's text by typing, as a user does: select all, then the keys.
export async function typeEntry(page, text)
{
    await page.focus('#EditNr');
    await page.keyboard.down('Control');
    await page.keyboard.press('a');
    await page.keyboard.up('Control');
    if (text === '')
        await page.keyboard.press('Backspace');
    else
        await page.keyboard.type(text);
}

// Lets a browser context's pages write and read the clipboard. Firefox grants no clipboard permission
// to a driven page, yet reads back what the page itself wrote.
export async function allowClipboard(context, name, origin)
{
    if (name === 'chromium')
        await context.overridePermissions(new URL(origin).origin, [
            'clipboard-read',
            'clipboard-write',
            'clipboard-sanitized-write',
        ]);
}

// Pastes into the focused field with Ctrl+V, as a user does: headless Chromium pastes only when told
// the key's command.
async function pressPaste(page, name)
{
    await page.keyboard.down('Control');
    await page.keyboard.press('KeyV', name === 'chromium' ? {commands : [ 'paste' ]} : {});
    await page.keyboard.up('Control');
}

// Texts of several lines, each with the first line that a single-line field keeps of it, as the core
// cuts it.
const severalLines = [ '42\n99', '117\r\n5', '7\r8', '\n42' ];
export const pastesOfSeveralLines = JSON.parse(
                                            execFileSync(setting('VELMORA_READOUT_DOTS'),
                                                [ 'first-lines', ...severalLines ], {encoding : 'utf8'}),
                                            )
                                        .map((firstLine, i) => ({text : severalLines[i], firstLine}));

// Puts the text on the clipboard and pastes it with the keyboard over the field's whole entry, which
// is "5" then. The clipboard is written only by a page that has the focus.
export async function pasteOverEntry(page, name, text)
{
    await page.evaluate((text) => navigator.clipboard.writeText(text), text);
    await typeEntry(page, '5');
    await page.keyboard.down('Control');
    await page.keyboard.press('a');
    await page.keyboard.up('Control');
    await pressPaste(page, name);
}

// Which readouts show, which are hidden, and whether each shown one's dots in a screenshot of the
// window at 96 dpi are lit exactly where the core lights them; no dot of a hidden readout may show
// where no shown readout lies. Throws with what differs.
export async function checkReadouts(page, answer)
{
    const {hidden, box} = await page.evaluate(() => {
        const form = document.getElementById('FormMain').getBoundingClientRect();
        return {
            hidden : Object.fromEntries([ 'GroupBank', 'GroupPgm', 'GroupDrum' ].map(
                (id) => [id, document.getElementById(id).hidden])),
            box : {x : form.left + scrollX, y : form.top + scrollY, width : form.width, height : form.height},
        };
    });
    const expectedHidden
        = {GroupBank : answer.drumView, GroupPgm : answer.drumView, GroupDrum : !answer.drumView};
    if (JSON.stringify(hidden) !== JSON.stringify(expectedHidden))
        throw new Error(
            `hidden groups ${JSON.stringify(hidden)}, expected ${JSON.stringify(expectedHidden)}`);

    const shot = decodePng(await page.screenshot({type : 'png', clip : box}));
    const lit = (x, y) => {
        const [r, g, b] = shot.at(x, y);
        return r === 255 && g === 255 && b === 0;
    };
    const readouts = Object.entries(answer.readouts);
    const shown = readouts.filter(([, readout ]) => readout.drumView === answer.drumView);
    const inShown = (x, y) => shown.some(
        ([, {rect} ]) => x >= rect[0] && x < rect[0] + rect[2] && y >= rect[1] && y < rect[1] + rect[3]);
    for (const [name, readout] of readouts) {
        const [left, top, width, height] = readout.rect;
        const isShown = readout.drumView === answer.drumView;
        for (let y = 0; y < height; y++) {
            let row = '';
            for (let x = 0; x < width; x++)
                row += lit(left + x, top + y) ? '#' : '.';
            const expected = isShown ? readout.lit[y] : readout.lit[y].replace(/#/g, '.');
            const differs =
                [...row ].some((c, x) => c !== expected[x] && (isShown || !inShown(left + x, top + y)));
            if (differs)
                throw new Error(
                    `${name} ${isShown ? `should show "${readout.text}"` : 'is hidden'}; its row ${y} is\n${
                        row}\nnot\n${expected}`,
                );
        }
    }
}

// A screenshot or other file kept for a person to look at, named after the browser.
export function keep(browser, name, bytes)
{
    mkdirSync(artifacts, {recursive : true});
    const file = path.join(artifacts, `${browser.velmoraName}-${name}`);
    writeFileSync(file, bytes);
    return file;
}
