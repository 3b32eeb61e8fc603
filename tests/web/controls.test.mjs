// The web window's controls as a user and a screen reader meet them, in both browsers: the channel's
// arrows at their ends, the copy button and the clipboard, a pasted text of several lines, the link's
// new tab, the live region's sentences, the names and roles, and the tab stops.
import assert from 'node:assert/strict';
import {after, before, beforeEach, describe, test} from 'node:test';

import {
    allowClipboard,
    browsers,
    checkReadouts,
    coreAnswers,
    eventually,
    homepage,
    launch,
    load,
    openPage,
    pasteOverEntry,
    pastesOfSeveralLines,
    serve,
    site,
    typeEntry,
} from './lib/web.mjs';

const aria = (role, name) => `::-p-aria([name="${name}"][role="${role}"])`;
const up = aria('button', 'Drums channel up');
const down = aria('button', 'Drums channel down');
const copy = aria('button', 'Copy SysEx message');

// A sentence said twice in a row is told apart by a no-break space at its end.
const announcement
    = (page) => page.$eval('#Announcement', (region) => region.textContent.replace(/\u00a0$/, ''));
async function waitForAnnouncement(page, sentence)
{
    await eventually(async () => assert.equal(await announcement(page), sentence));
}
const clipboard = (page) => page.evaluate(() => navigator.clipboard.readText());

// Types an entry and waits until the live region has said its sentence once the entry rested, so
// that no announcement is still pending when the test goes on: the rest timer, running out later,
// would replace whatever a click said meanwhile.
async function typeAndRest(page, entry, sentence)
{
    const before = await page.$eval('#Announcement', (region) => region.textContent);
    await typeEntry(page, entry);
    await eventually(async () => {
        const now = await page.$eval('#Announcement', (region) => region.textContent);
        assert.notEqual(now, before);
        assert.equal(now.replace(/\u00a0$/, ''), sentence);
    });
}

// Entries in turn, each announced differently from the one before.
const spoken = [ '42', '117', '129', 'abc', '1', '128', '' ];

for (const name of browsers) {
    describe(name, () => {
        let browser;
        let server;
        let page;
        // The drum channel a case starts at: each case starts on a page just opened.
        const channel = 10;
        before(async () => {
            server = await serve(site);
            browser = await launch(name);
            await allowClipboard(browser.defaultBrowserContext(), name, server.url);
            page = await openPage(browser, server.url);
        });
        beforeEach(async () => {
            await load(page, server.url);
            await page.bringToFront();
        });
        after(async () => {
            await browser?.close();
            await server?.stop();
        });

        test('the live region says the core\'s sentence once the entry rests', async () => {
            assert.equal(
                await page.$eval('#Announcement', (region) => region.getAttribute('aria-live')), 'polite');
            const core = coreAnswers(spoken);
            for (const [i, entry] of spoken.entries()) {
                await typeEntry(page, entry);
                await waitForAnnouncement(page, core.answers[i].announcement);
            }
        });

        test('the arrows step the channel and stop at 1 and 16, where a press says so at once', async () => {
            const [at10, at1, at16] = [ 10, 1, 16 ].map((at) => coreAnswers([ '117' ], at).answers[0]);
            await typeEntry(page, '117');
            await eventually(() => checkReadouts(page, at10));
            for (const [arrow, answer, clicks] of [[ down, at1, 9 ], [ up, at16, 15 ], ]) {
                const button = await page.$(arrow);
                for (let i = 0; i < clicks; i++)
                    await button.click();
                await eventually(() => checkReadouts(page, answer));
                assert.equal(await page.$eval('#EditD10', (field) => field.value), answer.message);
                await waitForAnnouncement(page, answer.announcement);
                // Past the end: the channel stays, and the click's answer is that it is the last one that
                // way.
                await button.click();
                await waitForAnnouncement(page, answer.channelEnd);
                await eventually(() => checkReadouts(page, answer));
            }

            // Held down at the end, an arrow repeats its step, yet says the end once.
            await page.evaluate(() => {
                globalThis.velmoraSaid = [];
                new MutationObserver(
                    () => globalThis.velmoraSaid.push(document.getElementById('Announcement').textContent))
                    .observe(document.getElementById('Announcement'),
                        {childList : true, characterData : true, subtree : true});
            });
            const box = await (await page.$(up)).boundingBox();
            await page.mouse.move(box.x + box.width / 2, box.y + box.height / 2);
            await page.mouse.down();
            // Long enough for several steps of the repeat.
            await page.evaluate(() => new Promise((resolve) => setTimeout(resolve, 1500)));
            await page.mouse.up();
            const said = await page.evaluate(() => globalThis.velmoraSaid);
            assert.deepEqual(said.map((sentence) => sentence.replace(/\u00a0$/, '')), [ at16.channelEnd ]);
        });

        test('the copy button copies the selection, or the whole message when nothing is selected',
            async () => {
                const answer = coreAnswers([ '117' ], channel).answers[0];
                await typeAndRest(page, '117', answer.announcement);
                await eventually(() => checkReadouts(page, answer));
                assert.equal(await page.$eval('#EditD10', (field) => field.value), answer.message);

                // Part of the message: its first byte, selected by a double click. (Chromium moves no caret
                // in a read-only field, so the keyboard selects nothing there.)
                const field = await page.$('#EditD10');
                const box = await field.boundingBox();
                await page.mouse.click(box.x + 8, box.y + box.height / 2, {count : 2});
                assert.deepEqual(await field.evaluate((f) => [f.selectionStart, f.selectionEnd]), [ 0, 2 ]);
                await page.click(copy);
                await eventually(async () => assert.equal(await clipboard(page), answer.message.slice(0, 2)));
                await waitForAnnouncement(page, answer.copiedPart);

                // No selection: the whole message.
                await page.click('#EditD10');
                await page.keyboard.press('End');
                await page.click(copy);
                await eventually(async () => assert.equal(await clipboard(page), answer.message));
                await waitForAnnouncement(page, answer.copiedWhole);
            });

        test('a copy straight after a click on an arrow is the last thing said', async () => {
            const answer = coreAnswers([ '117' ], channel + 1).answers[0];
            await typeAndRest(page, '117', coreAnswers([ '117' ], channel).answers[0].announcement);
            // One straight after the other, as a quick hand may: a driven click can take longer than the
            // rest.
            await page.evaluate(() => {
                document.querySelector('#UDCh .up').click();
                document.getElementById('SpeedButton1').click();
            });
            await eventually(async () => assert.equal(await clipboard(page), answer.message));
            await waitForAnnouncement(page, answer.copiedWhole);
            // Long past the moment the click's result would have been said.
            await page.evaluate(() => new Promise((resolve) => setTimeout(resolve, 2000)));
            assert.equal(await announcement(page), answer.copiedWhole);
        });

        // A browser that refuses the clipboard, or a host without HTTPS where the page has none: the page
        // says so, and selects what was to be copied in the message field, for the browser's own copy.
        for (const how of ['refused', 'missing'])
            test(`a clipboard ${how}: the page says so and selects the message to copy by hand`, async () => {
                const answer = coreAnswers([ '117' ], channel).answers[0];
                await typeAndRest(page, '117', answer.announcement);
                await page.evaluate((how) => {
                    const refuse = () => Promise.reject(
                        new DOMException('Write permission denied.', 'NotAllowedError'));
                    const value = how === 'refused' ? {writeText : refuse, write : refuse} : undefined;
                    Object.defineProperty(navigator, 'clipboard', {value, configurable : true});
                }, how);
                // Part of the message, selected by a double click on its first byte.
                const field = await page.$('#EditD10');
                const box = await field.boundingBox();
                await page.mouse.click(box.x + 8, box.y + box.height / 2, {count : 2});
                await page.click('#EditNr');
                await page.click(copy);
                await waitForAnnouncement(page, `${answer.notCopied} It is selected for you to copy.`);
                assert.deepEqual(
                    await field.evaluate(
                        (f) => [document.activeElement === f, f.selectionStart, f.selectionEnd]),
                    [ true, 0, 2 ],
                );
            });

        test('a paste longer than the field keeps what fits, in whole characters', async () => {
            const emoji = '\u{1F600}';
            await pasteOverEntry(page, name, emoji.repeat(200));
            const [value, limit] = await page.$eval('#EditNr', (field) => [field.value, field.maxLength]);
            assert.equal(value, emoji.repeat(Math.floor(limit / emoji.length)));
        });

        test('a paste of several lines keeps its first line', async () => {
            const core = coreAnswers(pastesOfSeveralLines.map(({firstLine}) => firstLine), channel);
            for (const [i, {text, firstLine}] of pastesOfSeveralLines.entries()) {
                await pasteOverEntry(page, name, text);
                await eventually(
                    async () => assert.equal(await page.$eval('#EditNr', (field) => field.value), firstLine));
                await eventually(() => checkReadouts(page, core.answers[i]));
            }
        });

        test('the link opens the maker\'s address in a new tab that cannot reach the page', async () => {
            const link = await page.$(aria('link', await page.$eval('#TxtCopyright', (a) => a.textContent)));
            assert.ok(link, 'the link is found by its role and name');
            assert.deepEqual(
                await link.evaluate((a) => [a.id, a.target, [...a.relList ].sort(), a.href]),
                [ 'TxtCopyright', '_blank', [ 'noopener', 'noreferrer' ], homepage ],
            );
            const created = new Promise((resolve) => browser.once('targetcreated', resolve));
            await link.click();
            const target = await created;
            const tab = await target.page();
            // No network reaches the address: Chromium names the attempt at the tab's creation and then
            // shows its error page, while Firefox's error page keeps the address as its location.
            const address = name === 'chromium' ? target.url() : await eventually(async () => {
                const href = await tab.evaluate(() => location.href);
                assert.notEqual(href, 'about:blank');
                return href;
            });
            assert.equal(address, homepage);
            assert.equal(await tab.evaluate(() => window.opener), null);
            await tab.close();
        });

        test('names and roles as a screen reader reads them', async () => {
            const shown = async (entry) => {
                const answer = coreAnswers([ entry ], channel).answers[0];
                await typeEntry(page, entry);
                await eventually(() => checkReadouts(page, answer));
                return answer;
            };
            for (const entry of ['42', '117']) {
                const answer = await shown(entry);
                const expected = [
          ['textbox', 'Bank program number'],
          ['link', await page.$eval('#TxtCopyright', (a) => a.textContent)],
          ...Object.values(answer.readouts)
            .filter((readout) => readout.drumView === answer.drumView)
            .map((readout) => ['image', `${readout.caption} ${readout.value}`]),
          ...(answer.drumView
            ? [
                ['button', 'Drums channel up'],
                ['button', 'Drums channel down'],
                ['button', 'Copy SysEx message'],
                ['textbox', 'Switch to Drums in selected channel (SysEx message)'],
              ]
            : []),
        ];
                for (const [role, label] of expected)
                    assert.ok(await page.$(aria(role, label)), `${role} "${label}" with "${entry}" typed`);
            }
        });

        // The order a screen reader reads the page in and Tab follows: the window's own, line by line.
        const readingOrders = [
            {
                entry : '42',
                order : [
                    'Label1', 'EditNr', 'GroupBank', 'LCDMSB', 'LCDLSB', 'LCD16', 'GroupPgm', 'LCDMIDI',
                    'LCDB', 'TxtCopyright'
                ]
            },
            {
                entry : '117',
                order : [
                    'Label1', 'EditNr', 'GroupDrum', 'Label6', 'EditD10', 'SpeedButton1', 'LCDMIDI_Dr',
                    'LCDB_Dr', 'LCDCh', 'UDCh', 'TxtCopyright'
                ],
            },
        ];
        test('the page reads in the window\'s order, the link last, each readout once with its caption',
            async () => {
                for (const {entry, order} of readingOrders) {
                    await typeEntry(page, entry);
                    await eventually(() => checkReadouts(page, coreAnswers([ entry ], channel).answers[0]));
                    const read = await page.evaluate(
                        () => [...document.querySelectorAll('#FormMain [id]')]
                                  .filter((element) => element.getClientRects().length > 0
                                          && !element.closest('[aria-hidden="true"]'))
                                  .map((element) => element.id),
                    );
                    assert.deepEqual(read, order, `with "${entry}" typed`);
                }
            });

        if (name === 'chromium')
            test('the accessibility tree, through the DevTools protocol', async () => {
                const cdp = await page.createCDPSession();
                for (const entry of ['42', '117']) {
                    const answer = coreAnswers([ entry ], channel).answers[0];
                    await typeEntry(page, entry);
                    await eventually(() => checkReadouts(page, answer));
                    const {nodes} = await cdp.send('Accessibility.getFullAXTree');
                    const named = nodes.filter((node) => !node.ignored && node.name?.value)
                                      .map((node) => `${node.role?.value} "${node.name.value}"`);
                    const expected = [
            'main "Velmora"',
            'textbox "Bank program number"',
            `link "${await page.$eval('#TxtCopyright', (a) => a.textContent)}"`,
            ...Object.values(answer.readouts)
              .filter((readout) => readout.drumView === answer.drumView)
              .map((readout) => `image "${readout.caption} ${readout.value}"`),
            ...(answer.drumView
              ? [
                  'button "Drums channel up"',
                  'button "Drums channel down"',
                  'button "Copy SysEx message"',
                  'textbox "Switch to Drums in selected channel (SysEx message)"',
                ]
              : ['group "Bank"', 'group "Program"']),
          ];
                    for (const line of expected)
                        assert.ok(
                            named.includes(line), `${line} with "${entry}" typed, in\n${named.join('\n')}`);
                    // A readout's caption is heard in its name, and not again on its own.
                    const captions
                        = new Set(Object.values(answer.readouts).map((readout) => readout.caption));
                    assert.deepEqual(
                        named.filter((line) => captions.has(line.replace(/^\S+ "(.*)"$/, '$1'))), []);
                    // The hidden view is not read.
                    const hiddenReadouts = Object.values(answer.readouts)
                                               .filter((readout) => readout.drumView !== answer.drumView);
                    for (const readout of hiddenReadouts)
                        assert.ok(!named.some((line) => line.startsWith(`image "${readout.caption} `)
                                          && !expected.includes(line)),
                            `${readout.caption} of the hidden view is read`);
                }
                await cdp.detach();
            });

        test('the arrows and the link take no tab stop', async () => {
            await page.click('#EditNr');
            const visited = [];
            for (let i = 0; i < 8; i++) {
                await page.keyboard.press('Tab');
                visited.push(await page.evaluate(() => document.activeElement?.id
                        || document.activeElement?.getAttribute('aria-label')
                        || document.activeElement?.tagName));
            }
            for (const stop of visited)
                assert.ok(!/UDCh|Drums channel|TxtCopyright/.test(stop), `Tab reached ${stop}`);
        });

        test('nothing went wrong on the way', () => { assert.deepEqual(page.problems, []); });
    });
}
