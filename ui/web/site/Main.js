// The web window: its controls made from the shared design, and its events wired to the shared
// answers, as the desktop windows do.

import {Announcer} from './Announcer.js';
import {Caption} from './Caption.js';
import {ControlKind} from './Core.js';
import {Edit} from './Edit.js';
import {GroupBox} from './GroupBox.js';
import {Layout, moveTo} from './Layout.js';
import {LCDScreen} from './LCDScreen.js';
import {LinkLabel} from './LinkLabel.js';
import {currentScheme, followScheme} from './Look.js';
import {SpeedButton} from './SpeedButton.js';
import {UpDown} from './UpDown.js';

// The widest screen that counts as a phone held upright; there the window grows or shrinks to the
// largest size at which it fits, and its small buttons answer a fingertip.
export const narrowScreenQuery = '(max-width: 479px)';
const narrowScreen = matchMedia(narrowScreenQuery);
const coarsePointer = matchMedia('(pointer: coarse)');

// Said after the core's sentence for a copy that the browser refused.
const selectedToCopy = 'It is selected for you to copy.';

export class TFormMain {
    #core;
    #form;
    #controls;
    #elements = new Map();
    #readouts = new Map();
    #announcer;
    #announceTimer = 0;
    #restsAt = 0;
    #ratioQuery = null;
    FDrumChannel = 0;

    constructor(core, form, announcement)
    {
        this.#core = core;
        this.#form = form;
        this.#controls = core.controls();
        this.#announcer = new Announcer(announcement);
        document.title = core.title;

        // The controls are made and laid out before they join the page, so that the browser works out
        // their style and layout once, for the first frame, and not again at each measure of the page.
        const made = document.createDocumentFragment();
        for (const control of inReadingOrder(this.#controls))
            this.#make(control, made);
        // A screen reader hears a readout's caption in the readout's name; read again beside it, the
        // caption would be heard twice.
        for (const control of this.#controls.filter((control) => control.kind === ControlKind.Readout))
            this.#elements.get(this.#controls[control.caption].name)
                .element.setAttribute('aria-hidden', 'true');

        this.EditNr = this.#elements.get('EditNr');
        this.EditD10 = this.#elements.get('EditD10');
        this.GroupBank = this.#elements.get('GroupBank');
        this.GroupPgm = this.#elements.get('GroupPgm');
        this.GroupDrum = this.#elements.get('GroupDrum');
        this.GroupDrum.element.hidden = true;

        this.FormCreate();
        this.#follow();
        // The first view that the page's HTML shows gives way; what was typed into it stays.
        const early = this.#form.querySelector('#EditNr');
        this.#form.replaceChildren(made);
        this.#form.classList.remove('first-view');

        const field = this.EditNr.element;
        field.focus();
        // The first view's field starts empty, its "0" a placeholder: whatever it holds was typed.
        const typed = early !== null && early.value !== '';
        if (typed) {
            field.value = early.value;
            field.setSelectionRange(early.selectionStart, early.selectionEnd, early.selectionDirection);
        } else {
            // The first key typed replaces the "0".
            field.select();
        }

        // Connected after the design texts are in place: loading them is no change to convert.
        field.addEventListener('input', () => this.EditNrChange());
        if (typed)
            this.EditNrChange();
        followScheme(() => this.#follow());
        narrowScreen.addEventListener('change', () => this.#follow());
        coarsePointer.addEventListener('change', () => this.#follow());
        // A drag of the window's edge sends many of these a frame; one layout a frame is enough.
        let resizing = false;
        addEventListener('resize', () => {
            if (resizing)
                return;
            resizing = true;
            requestAnimationFrame(() => {
                resizing = false;
                this.#follow();
            });
        });
    }

    // Whether the window still shows what it opened with, so that reloading it would lose nothing.
    get Untouched()
    {
        return this.EditNr.element.value === this.#controls.find((control) => control.name === 'EditNr').text
            && this.FDrumChannel === this.#core.startChannel;
    }

    #make(control, contents)
    {
        const core = this.#core;
        const parent = this.#controls[control.parent]
            ? this.#elements.get(this.#controls[control.parent].name).element
            : contents;
        let made;
        switch (control.kind) {
        case ControlKind.Label:
            made = new Caption(core, control);
            break;
        case ControlKind.Link:
            made = new LinkLabel(core, control);
            break;
        case ControlKind.Edit:
            made = new Edit(core, control, {readOnly : control.name === 'EditD10'});
            break;
        case ControlKind.Group:
            made = new GroupBox(control);
            break;
        case ControlKind.Readout:
            made = new LCDScreen(core, control, this.#controls[control.caption].text);
            this.#readouts.set(control.index, made);
            break;
        case ControlKind.CopyButton:
            made = new SpeedButton(core, control, () => this.SpeedButton1Click());
            break;
        case ControlKind.UpDown:
            made = new UpDown(core, control, () => this.UDChClick(), () => this.UDChEndClick());
            this.UDCh = made;
            break;
        }
        this.#elements.set(control.name, made);
        parent.append(made.element);
    }

    // Lays the window out for the screen and draws it in the scheme's colours. Whatever happens, the
    // window keeps following a change of device pixel ratio.
    #follow()
    {
        try {
            this.#layOut();
        } finally {
            this.#watchRatio();
        }
    }

    #layOut()
    {
        const core = this.#core;
        const width = core.clientWidth;
        const height = core.clientHeight;
        const scale = narrowScreen.matches
            ? Math.min(document.documentElement.clientWidth / width, innerHeight / height)
            : 1;
        // A viewport with no room at all, as while a window opens, keeps the last layout: nothing is
        // drawn at a size of nothing.
        if (!(scale > 0))
            return;
        const layout = new Layout(scale, devicePixelRatio, narrowScreen.matches || coarsePointer.matches);
        const scheme = currentScheme();

        const form = this.#form;
        form.style.width = `${layout.devicePixels(width) / layout.ratio}px`;
        form.style.height = `${layout.devicePixels(height) / layout.ratio}px`;
        // Centred, yet at a whole device pixel, in the room the form's own size leaves (a scroll bar say).
        const spare
            = Math.max(document.documentElement.clientWidth * layout.ratio - layout.devicePixels(width), 0);
        moveTo(form, Math.floor(spare / 2) / layout.ratio, 0);
        layout.setFont(form, core.font(0));

        for (const made of this.#elements.values())
            made.Follow(layout, scheme);
    }

    // A page zoom or a move to another screen changes the device pixel ratio.
    #watchRatio()
    {
        this.#ratioQuery?.removeEventListener('change', this.#ratioChanged);
        this.#ratioQuery = matchMedia(`(resolution: ${devicePixelRatio}dppx)`);
        this.#ratioQuery.addEventListener('change', this.#ratioChanged);
    }

    #ratioChanged = () => this.#follow();

    FormCreate() { this.FDrumChannel = this.#core.startChannel; }

    EditNrChange()
    {
        const answer = this.#core.answer(this.EditNr.element.value, this.FDrumChannel);

        this.#showView(answer.drumView);
        if (answer.drumView)
            this.EditD10.element.value = answer.message;

        // Hidden readouts are written too, so that switching views never shows stale values.
        for (const {control, text} of answer.readouts)
            this.#readouts.get(control).SetText(text);

        // A screen reader hears the result once the input rests. One timer runs at a time: while keys
        // come, it only moves the moment of rest on, and is set again for what is left when it runs out.
        this.#restsAt = performance.now() + this.#core.announcementRestMs;
        if (!this.#announceTimer)
            this.#announceTimer = setTimeout(this.#restTimerRanOut, this.#core.announcementRestMs);
    }

    #restTimerRanOut = () => {
        const left = this.#restsAt - performance.now();
        if (left > 0) {
            this.#announceTimer = setTimeout(this.#restTimerRanOut, left);
            return;
        }
        this.#announceTimer = 0;
        this.#announce();
    };

    #showView(drumView)
    {
        if (this.GroupDrum.element.hidden !== drumView)
            return;
        this.GroupDrum.element.hidden = !drumView;
        this.GroupBank.element.hidden = drumView;
        this.GroupPgm.element.hidden = drumView;
    }

    #announce()
    {
        this.#announcer.say(this.#core.announcement(this.EditNr.element.value, this.FDrumChannel));
    }

    UDChClick()
    {
        const channel = this.#core.channelAfterClick(this.FDrumChannel, this.UDCh.Position);
        if (channel === null)
            return;
        this.FDrumChannel = channel;
        this.EditNrChange();
    }

    // An arrow pressed at its end: the answer to the click, said at once.
    UDChEndClick()
    {
        this.#dropPendingAnnouncement();
        this.#announcer.say(this.#core.channelEndAnnouncement(this.FDrumChannel));
    }

    async SpeedButton1Click()
    {
        const field = this.EditD10.element;
        const message = field.value;
        const span = this.#core.copiedSpan(message.length, field.selectionStart ?? 0,
            (field.selectionEnd ?? 0) - (field.selectionStart ?? 0));
        if (span.length === 0)
            return;
        // The copy's sentence is the last one heard: a result still waiting for its rest is dropped.
        this.#dropPendingAnnouncement();
        let opened = true;
        try {
            await navigator.clipboard.writeText(message.slice(span.start, span.start + span.length));
        } catch {
            // Refused, or no clipboard at all on an insecure origin: what was to be copied is selected in
            // the field, which the browser's own copy command then takes.
            opened = false;
            field.focus();
            field.setSelectionRange(span.start, span.start + span.length);
        }
        const sentence = this.#core.copyAnnouncement(message.length, span, opened);
        this.#announcer.say(opened ? sentence : `${sentence} ${selectedToCopy}`);
    }

    #dropPendingAnnouncement()
    {
        clearTimeout(this.#announceTimer);
        this.#announceTimer = 0;
    }
}

// The controls in the order the window reads, each after its parent: the page's order is what a screen
// reader follows and Tab goes by. Among siblings, line by line from the top, each line from the left;
// a control whose top lies above the foot of the first on a line, as a caption beside a taller field,
// is on that line.
function inReadingOrder(controls)
{
    const ordered = [];
    const visit = (parent) => {
        const children = controls.filter((control) => control.parent === parent)
                             .sort((a, b) => a.rect.y - b.rect.y || a.index - b.index);
        while (children.length > 0) {
            const foot = children[0].rect.y + children[0].rect.height;
            const line = children.filter((control) => control.rect.y < foot);
            children.splice(0, line.length);
            for (const control of line.sort((a, b) => a.rect.x - b.rect.x || a.index - b.index)) {
                ordered.push(control);
                visit(control.index);
            }
        }
    };
    visit(controls.length);
    return ordered;
}
