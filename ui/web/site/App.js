// The page's start: the core, then the window; then the service worker that keeps the page offline.
// A new version takes over only as a whole, and only while the window still shows what it opened
// with: then the page reloads onto it, so that no visit runs old modules with a new core or the other
// way round, and no entry is lost. Otherwise the new version waits for the next visit.

// A paste into the first view's field keeps its first line at once, as the window's field does: the
// browser would make its line breaks blanks. This is the core's rule, written again because the core
// has not loaded yet; the page's tests hold the two to the same texts. The modules are imported only
// once this is in place, and the core's module does not wait for them.
const early = document.getElementById('EditNr');
const pasteFirstLine = (event) => {
    const text = event.clipboardData?.getData('text/plain');
    if (text && document.execCommand('insertText', false, text.split(/[\r\n]/, 1)[0]))
        event.preventDefault();
};
early?.addEventListener('paste', pasteFirstLine);

// Making the window takes the main thread for a while; the first view that the page's HTML shows goes
// to the screen first. A page that draws no frames, as in a hidden frame, goes on after a moment.
const firstViewShown = () => Promise.race([
    new Promise((resolve) => requestAnimationFrame(() => setTimeout(resolve))),
    new Promise((resolve) => setTimeout(resolve, 100)),
]);

// What the page says where it cannot run, by what stopped it.
const cannotRun = {
    unsupported : 'Velmora cannot run in this browser: it needs WebAssembly, which is turned off here.',
    unloaded : 'Velmora cannot run: its files did not load. Reload the page to try again.',
};

let form = null;

async function start()
{
    const [core, {loadCaptionFonts}, {TFormMain}] = await Promise.all([
        import('./Core.js').then(({Core}) => Core.load()),
        import('./Caption.js'),
        import('./Main.js'),
    ]);
    await loadCaptionFonts(core);
    await firstViewShown();
    early?.removeEventListener('paste', pasteFirstLine);
    form = new TFormMain(core, document.getElementById('FormMain'), document.getElementById('Announcement'));
}

// The first view stays, but takes no more keys: readouts that will never change are not to be
// trusted. The page says why, to the eye and to a screen reader alike.
function showFailure(error)
{
    const sentence = error?.name === 'CoreUnsupported' ? cannotRun.unsupported : cannotRun.unloaded;
    if (early)
        early.readOnly = true;
    document.getElementById('FormMain')?.classList.add('unavailable');
    const notice = document.getElementById('Notice');
    if (notice) {
        notice.textContent = sentence;
        notice.hidden = false;
    }
    const region = document.getElementById('Announcement');
    if (region)
        region.textContent = sentence;
}

// Whether reloading the page now would lose nothing the user did.
const untouched = () => (form ? form.Untouched : early === null || early.value === '');

async function keepOffline()
{
    if (!('serviceWorker' in navigator))
        return;
    const hadController = navigator.serviceWorker.controller !== null;
    let reloading = false;
    // Listened for before the worker is registered, so that no change of worker goes unseen.
    navigator.serviceWorker.addEventListener('controllerchange', () => {
        if (!hadController || reloading)
            return;
        reloading = true;
        location.reload();
    });
    const takeOver = (worker) => {
        if (!worker)
            return;
        const activate = () => {
            if (worker.state === 'installed' && navigator.serviceWorker.controller && untouched())
                worker.postMessage('take-over');
        };
        worker.addEventListener('statechange', activate);
        activate();
    };
    const registration = await navigator.serviceWorker.register('sw.js', {scope : './'});
    takeOver(registration.waiting);
    registration.addEventListener('updatefound', () => takeOver(registration.installing));
}

// Also where the page cannot run: a first visit whose files did not all arrive heals on the next.
// Where the browser will not keep the page (an insecure origin, a private window), it still works online.
start().catch(showFailure).finally(() => keepOffline().catch(() => {}));
