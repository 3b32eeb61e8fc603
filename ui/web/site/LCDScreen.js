// A dot-matrix readout: the core paints it into a canvas of device pixels; screen readers hear its
// caption with the number it shows.

export class LCDScreen {
    #core;
    #control;
    #caption;
    #text;
    #layout = null;
    #scheme = null;

    constructor(core, control, caption)
    {
        this.#core = core;
        this.#control = control;
        this.#caption = caption;
        this.element = document.createElement('canvas');
        this.element.className = 'control';
        this.element.id = control.name;
        this.element.setAttribute('role', 'img');
        this.SetText(control.text);
    }

    SetText(text)
    {
        this.#text = text;
        this.element.setAttribute('aria-label', `${this.#caption} ${this.#core.readoutValue(text)}`);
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
        this.#paint();
    }

    // Drawn whole in one step, even when the text has not changed.
    #paint()
    {
        if (!this.#layout)
            return;
        const {width, height} = this.element;
        const image = this.#core.paintReadout(
            this.#control.chars, this.#text, width, height, this.#layout.device, this.#scheme);
        if (image)
            this.element.getContext('2d').putImageData(image, 0, 0);
    }
}
