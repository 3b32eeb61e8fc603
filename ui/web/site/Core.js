// The shared core, compiled to WebAssembly: the design table, the answer to each event and the
// readout's pixels. The module imports nothing; its reactor start runs once before any other call.

const decoder = new TextDecoder();
// The longest text read character by character rather than through the decoder.
const shortText = 64;

export const ControlKind = Object.freeze({
    Label : 0,
    Link : 1,
    Edit : 2,
    Group : 3,
    Readout : 4,
    CopyButton : 5,
    UpDown : 6,
});

function unsupported(message)
{
    const error = new Error(message);
    error.name = 'CoreUnsupported';
    return error;
}

export class Core {
    #exports;
    #measure = null;
    #view = new Uint8Array(0);
    #controls = null;

    constructor(instance)
    {
        this.#exports = instance.exports;
        this.#exports._initialize();
    }

    // Fetches the module once and compiles it. Throws an error named CoreUnsupported where the browser
    // runs no WebAssembly, or refuses to for this page; any other error means the module did not load.
    static async load()
    {
        if (typeof WebAssembly !== 'object')
            throw unsupported('this browser has no WebAssembly');
        const response = await fetch(new URL('velmora.wasm', import.meta.url));
        if (!response.ok)
            throw new Error(`the core's module answered ${response.status}`);
        // Compiled from its bytes, whatever type the host serves it as; they are few.
        const bytes = await response.arrayBuffer();
        try {
            return await Core.fromBytes(bytes);
        } catch (error) {
            if (!(error instanceof WebAssembly.CompileError))
                throw error;
            // Bytes that are no module came damaged; a valid module that does not compile is one that
            // the page's policy, or the browser's, forbids. Only a failure pays for telling them apart.
            throw WebAssembly.validate(bytes) ? unsupported(error.message)
                                              : new Error('the core\'s module came damaged');
        }
    }

    // The core from the module's bytes at hand, as the build draws the window's first view with it.
    static async fromBytes(bytes)
    {
        return Core.#instantiate((imports) => WebAssembly.instantiate(bytes, imports));
    }

    static async #instantiate(compile)
    {
        let core = null;
        // The measure of a caption's text, which only the page can take.
        const page = {
            caption_width : (index, pixels) => core.#measure(index, pixels).width,
            caption_line_height : (index, pixels) => core.#measure(index, pixels).lineHeight,
        };
        const {instance} = await compile({page});
        core = new Core(instance);
        return core;
    }

    // A view of the module's memory, made anew only once the memory has grown (which detaches the old).
    #bytes()
    {
        if (this.#view.byteLength === 0)
            this.#view = new Uint8Array(this.#exports.memory.buffer);
        return this.#view;
    }

    // A NUL-terminated UTF-8 text the module returned. Most are a few ASCII characters, a readout's
    // digits say, read at every keystroke: those are taken as they are, without a decoder.
    #text(address)
    {
        const bytes = this.#bytes();
        let end = address;
        let ascii = true;
        for (; bytes[end] !== 0; end += 1)
            ascii &&= bytes[end] < 0x80;
        const text = bytes.subarray(address, end);
        return ascii && text.length <= shortText ? String.fromCharCode(...text) : decoder.decode(text);
    }

    // Writes a text's UTF-16 units into the entry buffer, as many as it holds; returns how many.
    #putEntry(text)
    {
        const length = Math.min(text.length, this.entryMaxLength);
        const units = new Uint16Array(this.#exports.memory.buffer, this.#exports.entry_buffer(), length);
        for (let i = 0; i < length; i += 1)
            units[i] = text.charCodeAt(i);
        return length;
    }

    #putReadoutText(text)
    {
        const bytes = this.#bytes();
        const address = this.#exports.readout_text_buffer();
        const length = Math.min(text.length, this.#exports.readout_text_capacity());
        for (let i = 0; i < length; i += 1)
            bytes[address + i] = text.charCodeAt(i) & 0xff;
        return length;
    }

    get clientWidth() { return this.#exports.client_width(); }
    get clientHeight() { return this.#exports.client_height(); }
    get announcementRestMs() { return this.#exports.announcement_rest_ms(); }
    get entryMaxLength() { return this.#exports.entry_max_length(); }
    get firstChannel() { return this.#exports.first_channel(); }
    get lastChannel() { return this.#exports.last_channel(); }
    get startChannel() { return this.#exports.start_channel(); }
    get channelUpName() { return this.#text(this.#exports.channel_up_name()); }
    get channelDownName() { return this.#text(this.#exports.channel_down_name()); }
    get title() { return this.#text(this.#exports.title()); }
    get homepage() { return this.#text(this.#exports.homepage()); }

    // Every control of the design, in creation order, with its place relative to its parent; read from
    // the module once.
    controls()
    {
        this.#controls ??= this.#readControls();
        return this.#controls;
    }

    #readControls()
    {
        const e = this.#exports;
        const controls = [];
        for (let i = 0; i < e.control_count(); i += 1) {
            const kind = e.control_kind(i);
            controls.push({
                index : i,
                name : this.#text(e.control_name(i)),
                kind,
                parent : e.control_parent(i),
                rect : {
                    x : e.control_rect(i, 0),
                    y : e.control_rect(i, 1),
                    width : e.control_rect(i, 2),
                    height : e.control_rect(i, 3)
                },
                text : this.#text(e.control_text(i)),
                font : this.font(e.control_font(i)),
                centred : e.control_centred(i) !== 0,
                chars : e.control_chars(i),
                accessibleName : this.#text(e.control_accessible_name(i)),
                caption : kind === ControlKind.Readout ? e.caption_of(i) : -1,
            });
        }
        return controls;
    }

    font(role)
    {
        const e = this.#exports;
        return {
            family : this.#text(e.font_family(role)),
            pixels : e.font_pixels(role),
            bold : e.font_bold(role) !== 0
        };
    }

    // A caption's box and character height, fitted by the desktop windows' rule to its text as
    // `measure(index, pixels)` gives it: { width, lineHeight } at the design's scale.
    fitCaption(index, measure)
    {
        const e = this.#exports;
        this.#measure = measure;
        const pixels = e.fit_caption(index);
        this.#measure = null;
        return {
            pixels,
            rect : {
                x : e.caption_box(0),
                y : e.caption_box(1),
                width : e.caption_box(2),
                height : e.caption_box(3)
            }
        };
    }

    // What the window shows for the number field's text and the drum channel.
    answer(text, channel)
    {
        const e = this.#exports;
        const drumView = e.answer(this.#putEntry(text), channel) !== 0;
        const readouts = [];
        for (let i = 0; i < e.answer_readout_count(); i += 1)
            readouts.push({control : e.answer_readout(i), text : this.#text(e.answer_readout_text(i))});
        return {
            drumView,
            message : drumView ? this.#text(e.answer_message()) : null,
            readouts,
        };
    }

    // The sentence a screen reader hears for the field's text and the drum channel.
    announcement(text, channel)
    {
        this.#exports.answer(this.#putEntry(text), channel);
        return this.#text(this.#exports.answer_announcement());
    }

    readoutValue(shown) { return this.#text(this.#exports.readout_value(this.#putReadoutText(shown))); }

    // The channel a click on the selector at `position` leaves, or null when it moved nothing.
    channelAfterClick(channel, position)
    {
        return this.#exports.channel_after_click(channel, position) || null;
    }

    copiedSpan(length, start, selected)
    {
        const e = this.#exports;
        return {
            start : e.copied_span(length, start, selected, 0),
            length : e.copied_span(length, start, selected, 1)
        };
    }

    copyAnnouncement(length, span, clipboardOpened)
    {
        return this.#text(
            this.#exports.copy_announcement(length, span.start, span.length, clipboardOpened ? 1 : 0));
    }

    linkColour(scheme)
    {
        return this.#exports.link_colour(scheme.face, scheme.text, scheme.link, scheme.highContrast ? 1 : 0)
            >>> 0;
    }

    // Paints a readout into `image`, ImageData of its canvas's device pixels, at `scale` device pixels to
    // the design's pixel.
    paintReadout(image, chars, text, scale, scheme)
    {
        const address
            = this.#exports.paint_readout(chars, this.#putReadoutText(text), image.width, image.height, scale,
                scheme.face, scheme.shadow, scheme.highlight, scheme.text, scheme.highContrast ? 1 : 0);
        return this.#copyPixels(address, image);
    }

    paintCopyPicture(image, scale, scheme)
    {
        const address = this.#exports.paint_copy_picture(image.width, image.height, scale, scheme.face,
            scheme.text, scheme.link, scheme.highContrast ? 1 : 0);
        return this.#copyPixels(address, image);
    }

    // False when the module refused the size.
    #copyPixels(address, image)
    {
        if (address === 0)
            return false;
        image.data.set(new Uint8ClampedArray(this.#exports.memory.buffer, address, image.data.length));
        return true;
    }

    // The sentence a screen reader hears when an arrow pressed at `channel` moved nothing, as it points
    // past the end; empty for a channel between the ends.
    channelEndAnnouncement(channel) { return this.#text(this.#exports.channel_end_announcement(channel)); }

    // The part of a pasted text that the number field keeps with room for `room` more UTF-16 units: its
    // first line, cut at a whole character.
    pastedLine(text, room) { return text.slice(0, this.#exports.pasted_line(this.#putEntry(text), room)); }
}
