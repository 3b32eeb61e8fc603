// The copy button: a flat button with the design's copy picture, which takes no focus, so that a
// click leaves the message field's selection as it was.

import {moveTo} from './Layout.js';

export class SpeedButton {
    #core;
    #control;
    #face;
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
        this.#face = document.createElement('span');
        this.#face.className = 'face';
        this.#picture = document.createElement('canvas');
        this.#picture.setAttribute('aria-hidden', 'true');
        this.element.append(this.#face, this.#picture);
        this.element.addEventListener('mousedown', (event) => event.preventDefault());
        this.element.addEventListener('click', click);
    }

    // The face keeps the design's place; a touch target grows from it evenly on every side.
    Follow(layout, scheme)
    {
        const rect = this.#control.rect;
        const size = layout.deviceSize(rect);
        const width = size.width / layout.ratio;
        const height = size.height / layout.ratio;
        const target = layout.target(width, height);
        const left = Math.floor((target.width - width) / 2 * layout.ratio) / layout.ratio;
        const top = Math.floor((target.height - height) / 2 * layout.ratio) / layout.ratio;
        moveTo(this.element, layout.devicePixels(rect.x) / layout.ratio - left,
            layout.devicePixels(rect.y) / layout.ratio - top);
        Object.assign(this.element.style, {width : `${target.width}px`, height : `${target.height}px`});
        moveTo(this.#face, left, top);
        Object.assign(this.#face.style, {width : `${width}px`, height : `${height}px`});

        // The picture lies over the face, spanning its border box, and is centred in it, as on the
        // desktop; its transparent ground lets the raised border show.
        this.#picture.width = size.width;
        this.#picture.height = size.height;
        moveTo(this.#picture, left, top);
        this.#picture.style.width = `${width}px`;
        this.#picture.style.height = `${height}px`;
        const image = new ImageData(size.width, size.height);
        if (this.#core.paintCopyPicture(image, layout.device, scheme))
            this.#picture.getContext('2d').putImageData(image, 0, 0);
    }
}
