// The web window in both browsers: its controls at the design's places at 96 dpi, and for every
// program of the B bank and for odd entries typed into its field, the view and every readout's dots
// as the native window core paints them, at 96 dpi and at 1.5, 2 and 3 device pixels to the CSS pixel.
import assert from 'node:assert/strict';
import {after, before, describe, test} from 'node:test';

import {decodePng} from './lib/png.mjs';
import {
    browsers,
    checkReadouts,
    coreAnswers,
    coreDots,
    eventually,
    keep,
    launch,
    load,
    openPage,
    placedControls,
    serve,
    site,
    typeEntry,
} from './lib/web.mjs';

// Entries a user may type or paste that name no program, or name one oddly. The field takes each
// whole, as the desktop's does; the core decides what it shows.
const oddEntries = [
    '',
    '0',
    '129',
    '00042',
    ' 42',
    '42 ',
    '+42',
    '-1',
    '4 2',
    '1.5',
    '1e2',
    '0x2A',
    'abc',
    '42abc',
    '12345678901234567890',
    '\u0664\u0662', // Arabic-Indic digits
    '\uFF14\uFF12', // full-width digits
    'é7',
    '128',
];

const numbers = Array.from({length : 128}, (_, i) => String(i + 1));
const core = coreAnswers([...numbers, ...oddEntries, '117' ]);
const answerTo = new Map([...numbers, ...oddEntries ].map((entry, i) => [entry, core.answers[i]]));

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

        test('the window and its controls lie at the design places', async () => {
            for (const entry of ['1', '117']) {
                await typeEntry(page, entry);
                await eventually(() => checkReadouts(page, answerTo.get(entry)));
                const {pageWidth, rects} = await page.evaluate((ids) => {
                    const form = document.getElementById('FormMain').getBoundingClientRect();
                    const place
                        = (r, origin) => [r.left - origin.left, r.top - origin.top, r.width, r.height];
                    return {
                        pageWidth : document.documentElement.clientWidth,
                        rects : Object.fromEntries([
                            [ 'FormMain', place(form, document.documentElement.getBoundingClientRect()) ],
                            ...ids.map((id) => {
                                const r = document.getElementById(id).getBoundingClientRect();
                                return [ id, r.width === 0 ? null : place(r, form) ];
                            }),
                        ]),
                    };
                }, placedControls);
                // The window at the top of the page, centred at a whole pixel.
                assert.deepEqual(rects.FormMain, [ Math.floor((pageWidth - 307) / 2), 0, 307, 218 ]);
                const answer = answerTo.get(entry);
                for (const [id, readout] of Object.entries(answer.readouts))
                    assert.equal(rects[id] !== null, readout.drumView === answer.drumView,
                        `${id} shown with "${entry}" typed`);
                // Hidden controls have no place to compare.
                for (const id of placedControls)
                    if (rects[id] !== null)
                        assert.deepEqual(rects[id], core.controls[id], `${id} with "${entry}" typed`);
            }
        });

        test('every program of the B bank shows the core\'s readouts, view and message', async () => {
            let message = await page.$eval('#EditD10', (field) => field.value);
            for (const entry of numbers) {
                const answer = answerTo.get(entry);
                await typeEntry(page, entry);
                await eventually(() => checkReadouts(page, answer));
                // The message field keeps the last message while the bank view shows.
                message = answer.message ?? message;
                assert.equal(await page.$eval('#EditD10', (field) => field.value), message, `B${entry}`);
            }
        });

        test('odd entries: the field keeps what was typed, the readouts show what the core makes of it',
            async () => {
                for (const entry of oddEntries) {
                    await typeEntry(page, entry);
                    assert.equal(await page.$eval('#EditNr', (field) => field.value), entry);
                    await eventually(() => checkReadouts(page, answerTo.get(entry)));
                }
            });

        test(
            'at 1.5, 2 and 3 device pixels to the CSS pixel, every readout is the core\'s dots at that scale',
            async () => {
                // A page opened at each scale: Chromium's emulation tells a page already open of no change of
                // scale.
                for (const scale of [1.5, 2, 3]) {
                    const scaled = await openPage(
                        browser, server.url, {width : 480, height : 360, deviceScaleFactor : scale});
                    await load(scaled, server.url);
                    for (const entry of ['117', '42']) {
                        const answer = answerTo.get(entry);
                        await typeEntry(scaled, entry);
                        await eventually(async () => {
                            const canvases = await scaled.evaluate(
                                (ids) => ids.map((id) => {
                                    const canvas = document.getElementById(id);
                                    const r = canvas.getBoundingClientRect();
                                    return {
                                        id,
                                        css : [ r.left, r.top, r.width, r.height ],
                                        width : canvas.width,
                                        height : canvas.height,
                                    };
                                }),
                                Object.entries(answer.readouts)
                                    .filter(([, r ]) => r.drumView === answer.drumView)
                                    .map(([ id ]) => id),
                            );
                            const png = await scaled.screenshot({type : 'png'});
                            keep(browser, `scaled-${scale}-${entry}.png`, png);
                            const shot = decodePng(png);
                            for (const {id, css, width, height} of canvases) {
                                const readout = answer.readouts[id];
                                const [x0, y0] = [ css[0] * scale, css[1] * scale ];
                                assert.deepEqual(
                                    [ width, height ],
                                    [ Math.round(css[2] * scale), Math.round(css[3] * scale) ],
                                    `${id} is drawn at ${width} by ${height} device pixels for ${css[2]} by ${
                                        css[3]} CSS px at ${scale}x`,
                                );
                                assert.ok(
                                    Math.abs(x0 - Math.round(x0)) < 0.001
                                        && Math.abs(y0 - Math.round(y0)) < 0.001,
                                    `${id} starts between device pixels, at ${x0},${y0}`,
                                );
                                const expected = coreDots(scale, width, height, readout.chars, readout.text);
                                for (let y = 0; y < height; y++) {
                                    let row = '';
                                    for (let x = 0; x < width; x++) {
                                        const [r, g, b] = shot.at(Math.round(x0) + x, Math.round(y0) + y);
                                        row += r === 255 && g === 255 && b === 0 ? '#' : '.';
                                    }
                                    assert.equal(row, expected[y],
                                        `${id} at ${scale}x with "${entry}" typed, row ${y}`);
                                }
                            }
                        });
                    }
                    assert.deepEqual(scaled.problems, []);
                    await scaled.close();
                }
            });

        test('nothing went wrong on the way', () => { assert.deepEqual(page.problems, []); });
    });
}
