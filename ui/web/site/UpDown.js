// The up-down control: two stacked arrow buttons that move a position between the design's ends,
// without wrapping. Neither takes a tab stop or the focus, so only a click or a touch moves it; held
// down, an arrow repeats its step, one click event for each. A press that would pass an end says so
// once, through its end click.

import {moveTo} from './Layout.js';

// As a desktop up-down control repeats: after a pause, then steadily.
const repeatDelayMs = 400;
const repeatIntervalMs = 100;

function setBox(element, left, top, width, height)
{
    moveTo(element, left, top);
    Object.assign(element.style, {width : `${width}px`, height : `${height}px`});
}

export class UpDown {
    #control;
    #first;
    #last;
    #up;
    #down;

    constructor(core, control, click, endClick)
    {
        this.#control = control;
        this.#first = core.firstChannel;
        this.#last = core.lastChannel;
        this.Position = core.startChannel;
        this.element = document.createElement('div');
        this.element.className = 'control';
        this.element.id = control.name;
        this.element.setAttribute('role', 'group');
        this.element.setAttribute('aria-label', control.accessibleName);
        const arrow = (name, step, kind) => {
            const button = document.createElement('button');
            button.type = 'button';
            button.className = kind;
            button.tabIndex = -1;
            button.setAttribute('aria-label', name);
            button.append(document.createElement('span'));
            button.firstChild.className = 'face';
            let endSaid = false;
            const move = () => {
                const position = Math.min(Math.max(this.Position + step, this.#first), this.#last);
                if (position !== this.Position) {
                    this.Position = position;
                    click();
                } else if (!endSaid) {
                    endSaid = true;
                    endClick();
                }
            };
            let timer = 0;
            let repeated = false;
            const stop = () => {
                clearTimeout(timer);
                timer = 0;
            };
            const repeat = (delay) => {
                timer = setTimeout(() => {
                    repeated = true;
                    move();
                    repeat(repeatIntervalMs);
                }, delay);
            };
            button.addEventListener('mousedown', (event) => event.preventDefault());
            button.addEventListener('pointerdown', (event) => {
                if (event.button !== 0)
                    return;
                repeated = false;
                endSaid = false;
                stop();
                repeat(repeatDelayMs);
            });
            for (const end of ['pointerup', 'pointerleave', 'pointercancel'])
                button.addEventListener(end, stop);
            // A click that ends a repeat has made its steps already.
            // A click without a pointer, as a screen reader's, is a press of its own.
            button.addEventListener('click', () => {
                stop();
                if (!repeated)
                    move();
                repeated = false;
                endSaid = false;
            });
            return button;
        };
        this.#up = arrow(core.channelUpName, 1, 'up');
        this.#down = arrow(core.channelDownName, -1, 'down');
        this.element.append(this.#up, this.#down);
    }

    // The arrows halve the control; a touch target grows from each into the free space above the upper
    // one, below the lower one and to their right.
    Follow(layout)
    {
        layout.place(this.element, this.#control.rect);
        this.element.style.setProperty('--arrow', layout.css(3));
        const size = layout.deviceSize(this.#control.rect);
        const width = size.width / layout.ratio;
        const upper = Math.round(size.height / 2) / layout.ratio;
        const lower = size.height / layout.ratio - upper;
        const fit = (button, top, height, growUp) => {
            const target = layout.target(width, height);
            const grown = target.height - height;
            setBox(button, 0, growUp ? top - grown : top, target.width, target.height);
            setBox(button.firstChild, 0, growUp ? grown : 0, width, height);
        };
        fit(this.#up, 0, upper, true);
        fit(this.#down, upper, lower, false);
    }
}
