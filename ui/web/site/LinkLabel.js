// The link to the maker's web site: a plain link that opens in a new tab with no opener, and takes no
// tab stop, as the design's link label takes none.

import { cssColour } from './Look.js';

export class LinkLabel {
  constructor(core, control) {
    this.element = document.createElement('a');
    this.element.className = 'control';
    this.element.id = control.name;
    this.element.href = core.homepage;
    this.element.target = '_blank';
    this.element.rel = 'noopener';
    this.element.tabIndex = -1;
    this.element.textContent = control.text;
  }

  Follow(core, scheme) {
    this.element.style.color = cssColour(core.linkColour(scheme));
  }
}
