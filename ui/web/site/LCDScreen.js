// A dot-matrix readout: the core paints it into a canvas of device pixels; screen readers hear its
// caption with the number it shows.

export class LCDScreen {
    #core;
    #control;
    #caption;
    #text = null;
    #layout = null;
    #scheme = null;
    #image = null;
    #context;

    constructor(core, control, caption)
    {
        this.#core = core;
        this.#control = control;
        this.#caption = caption;
        this.element = document.createElement('canvas');
        this.element.className = 'control';
        this.element.id = control.name;
        this.element.setAttribute('role', 'img');
        // Every pixel of a readout is opaque, and an opaque canvas takes new pixels without blending.
        this.#context = this.element.getContext('2d', {alpha : false});
        this.SetText(control.text);
    }

    SetText(text)
    {
        // The name follows the text: a text written again is no change for a screen reader to hear.
        if (text !== this.#text)
            this.element.setAttribute('aria-label', `${this.#caption} ${this.#core.readoutValue(text)}`);
        this.#text = text;
        this.#paint();
    }

    Follow(layout, scheme)
    {
        this.#layout = layout;
        this.#scheme = scheme;
        layout.place(this.element, this.#control.rect);
        const size = layout.deviceSize(this.#control.rect);
        this.element.width = size.width;
        this.element.height = size.height;
        this.#image = new ImageData(size.width, size.height);
        this.#paint();
    }

    // Drawn whole in one step, even when the text has not changed. A readout in a hidden group is drawn
    // when its text is next written: the window writes every readout after each view switch.
    #paint()
    {
        if (!this.#layout || this.element.parentElement?.hidden)
            return;
        if (this.#core.paintReadout(
                this.#image, this.#control.chars, this.#text, this.#layout.device, this.#scheme))
            this.#context.putImageData(this.#image, 0, 0);
    }
}
