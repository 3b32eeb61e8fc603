// The page's start: the core, then the window; then the service worker that keeps the page offline.
// A new version takes over only as a whole: once its worker holds every new file, the page reloads
// onto it, so that no visit runs old modules with a new core or the other way round.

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

const [core, {loadCaptionFonts}, {TFormMain}] = await Promise.all([
    import('./Core.js').then(({Core}) => Core.load()),
    import('./Caption.js'),
    import('./Main.js'),
]);
await loadCaptionFonts(core);
await firstViewShown();
early?.removeEventListener('paste', pasteFirstLine);
new TFormMain(core, document.getElementById('FormMain'), document.getElementById('Announcement'));

async function keepOffline()
{
    if (!('serviceWorker' in navigator))
        return;
    const registration = await navigator.serviceWorker.register('sw.js', {scope : './'});
    const hadController = navigator.serviceWorker.controller !== null;
    let reloading = false;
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
            if (worker.state === 'installed' && navigator.serviceWorker.controller)
                worker.postMessage('take-over');
        };
        worker.addEventListener('statechange', activate);
        activate();
    };
    takeOver(registration.waiting);
    registration.addEventListener('updatefound', () => takeOver(registration.installing));
}

// Where the browser will not keep the page (an insecure origin, a private window), it still works online.
keepOffline().catch(() => {});
