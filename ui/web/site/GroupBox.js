// A group box: a fieldset whose legend is its caption, over an etched frame that crosses the
// caption's middle.

export class GroupBox {
    #control;

    constructor(control)
    {
        this.#control = control;
        this.element = document.createElement('fieldset');
        this.element.className = 'control';
        this.element.id = control.name;
        const legend = document.createElement('legend');
        legend.textContent = control.text;
        this.element.append(legend);
    }

    Follow(layout)
    {
        layout.place(this.element, this.#control.rect);
        const font = this.#control.font;
        layout.setFont(this.element, font);
        this.element.style.setProperty('--frame-top', layout.css(Math.round(font.pixels / 2)));
        this.element.style.setProperty('--caption-left', layout.css(6));
        this.element.style.setProperty('--caption-pad', layout.css(2));
    }
}
