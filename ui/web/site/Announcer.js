// The polite live region through which screen readers hear the window's results.

export class Announcer {
    #region;

    constructor(region) { this.#region = region; }

    say(sentence)
    {
        if (!sentence)
            return;
        // A sentence said again must still change the region's text to be heard again.
        this.#region.textContent = this.#region.textContent === sentence ? `${sentence}\u00a0` : sentence;
    }
}
