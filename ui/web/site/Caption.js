// A fixed caption, fitted to its text by the desktop windows' rule: its box grows into the room
// beside it where the font at hand is wider than the design's, and its font shrinks where even that
// room is too narrow. With the design's fonts, served with the page, every caption keeps its size.

import {ControlKind} from './Core.js';
import {cssFont} from './Layout.js';

// The faces the captions are fitted in, loaded before they are measured. A face that fails to load is
// stood in for by the browser's, which the captions are then fitted to.
export function loadCaptionFonts(core)
{
    const faces
        = core.controls()
              .filter((control) => control.kind === ControlKind.Label || control.kind === ControlKind.Link)
              .map((control) => cssFont(control.font, control.font.pixels));
    return Promise.all([...new Set(faces) ].map((face) => document.fonts.load(face).catch(() => [])));
}

const measuring = document.createElement('canvas').getContext('2d');

// A caption's text as it is drawn, at the design's scale.
function measureText(text, font, pixels)
{
    measuring.font = cssFont(font, pixels);
    const metrics = measuring.measureText(text);
    return {
        width : Math.ceil(metrics.width),
        lineHeight : Math.ceil(metrics.fontBoundingBoxAscent + metrics.fontBoundingBoxDescent),
    };
}

// A fixed caption, in the box and size that fit its text.
export class Caption {
    #fit;

    constructor(core, control)
    {
        this.element = document.createElement('span');
        this.element.className = control.centred ? 'control label centred' : 'control label';
        this.element.id = control.name;
        this.element.textContent = control.text;
        this.#fit = FitCaption(core, control);
    }

    Follow(layout)
    {
        layout.place(this.element, this.#fit.rect);
        layout.setFont(this.element, this.#fit.font);
    }
}

// A caption's box and font where the font at hand needs more room than the design's.
export function FitCaption(core, control)
{
    const fit
        = core.fitCaption(control.index, (index, pixels) => measureText(control.text, control.font, pixels));
    return {rect : fit.rect, font : {...control.font, pixels : fit.pixels}};
}
