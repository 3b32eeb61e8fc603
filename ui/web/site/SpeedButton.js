// The copy button: a flat button with the design's copy picture, which takes no focus, so that a
// click leaves the message field's selection as it was.

export class SpeedButton {
    #core;
    #control;
    #picture;

    constructor(core, control, click)
    {
        this.#core = core;
        this.#control = control;
        this.element = document.createElement('button');
        this.element.type = 'button';
        this.element.id = control.name;
        this.element.tabIndex = -1;
        this.element.setAttribute('aria-label', control.accessibleName);
        this.#picture = document.createElement('canvas');
        this.#picture.setAttribute('aria-hidden', 'true');
        this.element.append(this.#picture);
        this.element.addEventListener('mousedown', (event) => event.preventDefault());
        this.element.addEventListener('click', click);
    }

    Follow(layout, scheme)
    {
        layout.place(this.element, this.#control.rect);
        const size = layout.deviceSize(this.#control.rect);
        this.#picture.width = size.width;
        this.#picture.height = size.height;
        this.#picture.style.width = `${size.width / layout.ratio}px`;
        this.#picture.style.height = `${size.height / layout.ratio}px`;
        // The picture spans the button's border box and is centred in it, as on the desktop; its transparent
        // ground lets the raised border show.
        this.#picture.style.left = this.#picture.style.top = '-1px';
        const image = this.#core.paintCopyPicture(size.width, size.height, layout.device, scheme);
        if (image)
            this.#picture.getContext('2d').putImageData(image, 0, 0);
    }
}
