// The link to the maker's web site: a plain link that opens in a new tab with no opener and no
// referrer, and takes no tab stop, as the design's link label takes none.

import {FitCaption} from './Caption.js';
import {cssColour} from './Look.js';

export class LinkLabel {
    #core;
    #fit;

    constructor(core, control)
    {
        this.#core = core;
        this.#fit = FitCaption(core, control);
        this.element = document.createElement('a');
        this.element.className = 'control';
        this.element.id = control.name;
        this.element.href = core.homepage;
        this.element.target = '_blank';
        this.element.rel = 'noopener noreferrer';
        this.element.tabIndex = -1;
        this.element.textContent = control.text;
    }

    Follow(layout, scheme)
    {
        layout.place(this.element, this.#fit.rect);
        layout.setFont(this.element, this.#fit.font);
        this.element.style.color = cssColour(this.#core.linkColour(scheme));
    }
}
