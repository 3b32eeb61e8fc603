// A single-line text field. The number field takes a paste itself, keeping its first line: the
// browsers would turn its line breaks into blanks. What fits of it is cut at a whole character. The read-only
// message field selects its whole text when entered by keyboard.

export class Edit {
    #control;

    constructor(core, control, {readOnly})
    {
        this.#control = control;
        const field = document.createElement('input');
        this.element = field;
        field.type = 'text';
        field.className = 'control';
        field.id = control.name;
        field.value = control.text;
        field.autocomplete = 'off';
        field.spellcheck = false;
        field.setAttribute('autocapitalize', 'off');
        field.setAttribute('autocorrect', 'off');
        field.setAttribute('aria-label', control.accessibleName);
        if (readOnly) {
            field.readOnly = true;
            let pointer = false;
            field.addEventListener('pointerdown', () => { pointer = true; });
            field.addEventListener('focus', () => {
                if (!pointer)
                    field.select();
                pointer = false;
            });
        } else {
            field.maxLength = core.entryMaxLength;
            // A phone's keyboard opens on digits; the field still takes any text.
            field.inputMode = 'numeric';
            field.addEventListener('paste', (event) => this.#paste(core, event));
        }
    }

    #paste(core, event)
    {
        const field = this.element;
        // A paste without text, a picture say, is the browser's to ignore.
        const pasted = event.clipboardData?.getData('text/plain');
        if (!pasted)
            return;
        event.preventDefault();
        const start = field.selectionStart ?? field.value.length;
        const end = field.selectionEnd ?? start;
        const room = Math.max(field.maxLength - (field.value.length - (end - start)), 0);
        const line = core.pastedLine(pasted, room);
        if (line === '' && start === end)
            return;
        // Typed in as the user would, so that undo takes it back; where the browser cannot, put in place.
        if (line !== '' && document.execCommand('insertText', false, line))
            return;
        field.setRangeText(line, start, end, 'end');
        field.dispatchEvent(
            new InputEvent('input', {bubbles : true, inputType : 'insertFromPaste', data : line}));
    }

    Follow(layout)
    {
        layout.place(this.element, this.#control.rect);
        layout.setFont(this.element, this.#control.font);
        this.element.style.borderWidth = layout.css(1);
        this.element.style.setProperty('--field-pad', layout.css(2));
    }
}
