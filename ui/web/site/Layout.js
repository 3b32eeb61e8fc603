// Places the design's pixels on the screen: every edge at a whole device pixel, so that the window
// is pixel-exact at a device pixel ratio of 1 and its canvases stay crisp at any other.

// The least size of a touch target, in CSS pixels, as the web's accessibility guidelines ask.
const fingertip = 24;

export class Layout {
    constructor(scale, ratio, touch)
    {
        this.scale = scale; // CSS pixels to the design's pixel
        this.ratio = ratio; // device pixels to the CSS pixel
        this.device = scale * ratio; // device pixels to the design's pixel
        this.touch = touch; // small buttons answer a fingertip
    }

    // A design length from an origin, in whole device pixels.
    devicePixels(length) { return Math.round(length * this.device); }

    // A design length in CSS pixels, rounded to whole device pixels.
    css(length) { return `${this.devicePixels(length) / this.ratio}px`; }

    // Places an element at a design rectangle relative to its parent.
    place(element, rect)
    {
        const left = this.devicePixels(rect.x);
        const top = this.devicePixels(rect.y);
        moveTo(element, left / this.ratio, top / this.ratio);
        element.style.width = `${(this.devicePixels(rect.x + rect.width) - left) / this.ratio}px`;
        element.style.height = `${(this.devicePixels(rect.y + rect.height) - top) / this.ratio}px`;
    }

    // The size in device pixels that place() gives a rectangle; at least one each way, as a canvas or
    // an image of no pixels cannot be made.
    deviceSize(rect)
    {
        return {
            width : Math.max(this.devicePixels(rect.x + rect.width) - this.devicePixels(rect.x), 1),
            height : Math.max(this.devicePixels(rect.y + rect.height) - this.devicePixels(rect.y), 1),
        };
    }

    // Where a button of `width` by `height` CSS pixels answers a touch: at least a fingertip each way
    // in touch mode, so that an arrow or the copy button is hit without moving any control.
    target(width, height)
    {
        const least = this.touch ? fingertip : 0;
        return {width : Math.max(width, least), height : Math.max(height, least)};
    }

    setFont(element, font) { element.style.font = cssFont(font, font.pixels * this.scale); }
}

// Moves an absolutely placed element to `left`, `top` CSS pixels from its parent's origin. A translation
// keeps the place exact where an offset would not: layout rounds offsets to its own unit (Chromium's is
// 1/64 CSS pixel), so that an edge at a whole device pixel at 1.5 or 3 device pixels to the CSS pixel
// would land beside it, and a canvas there would be blended.
export function moveTo(element, left, top)
{
    element.style.left = '0';
    element.style.top = '0';
    element.style.transform = `translate(${left}px, ${top}px)`;
}

// A design font as CSS writes it, at a size in CSS pixels.
export function cssFont(font, pixels)
{
    const fallback = font.family === 'Courier New' ? 'monospace' : 'sans-serif';
    return `${font.bold ? 700 : 400} ${pixels}px "${font.family}", ${fallback}`;
}
