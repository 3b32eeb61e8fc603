// Draws the window's first view at build time, so that a visit shows the whole window, its readouts
// included, from the page's HTML and style alone, before its modules and the core have loaded.
//
// The page's own modules make the window here, over the core, in a small stand-in for the browser's
// document: at one device pixel to the CSS pixel, on a wide screen, in the light scheme and in the dark
// one. What they make is written out as the form's HTML, the places and fonts they give the controls as
// style rules (the page's policy allows no style in its HTML), and the readouts' pixels as one picture
// that each readout shows its part of. Controls in hidden groups are left out: only the module can show
// them. Once the module has loaded, the window takes the form over and makes it anew.
//
// usage: node FirstView.mjs MODULE MODULES STYLE PAGE OUT_DIR PYTHON REGULAR BOLD
//   MODULE   the core, velmora.wasm        MODULES  the folder of the page's modules
//   STYLE    the page's style sheet        PAGE     the page's HTML, with a line <!-- first view -->
//   OUT_DIR  where index.html, style.css and first-view.png are written
//   PYTHON   a Python with fontTools, which measures the captions (caption_metrics.py) in the faces
//   REGULAR, BOLD  the TrueType files of the captions' face that the page serves subset
import {execFileSync} from 'node:child_process';
import {readFileSync, writeFileSync} from 'node:fs';
import path from 'node:path';
import {fileURLToPath, pathToFileURL} from 'node:url';
import {deflateSync} from 'node:zlib';

const [modulePath, modulesDir, stylePath, pagePath, outDir, python, regularFace, boldFace]
    = process.argv.slice(2);
if (!boldFace) {
    console.error('usage: node FirstView.mjs MODULE MODULES STYLE PAGE OUT_DIR PYTHON REGULAR BOLD');
    process.exit(2);
}
const style = readFileSync(stylePath, 'utf8');
const page = readFileSync(pagePath, 'utf8');
const spriteName = 'first-view.png';

// The light and the dark scheme's colours, as the style's first two :root blocks name them.
const [light, dark] = [...style.matchAll(/:root\s*{([^}]*)}/g) ].slice(0, 2).map(
    ([, block ]) => new Map(
        [...block.matchAll(/--([a-z-]+):\s*#([0-9a-f]{6})/g) ].map(([, name, hex ]) => {
            const rgb = parseInt(hex, 16);
            return [ name, `rgb(${rgb >> 16}, ${(rgb >> 8) & 0xff}, ${rgb & 0xff})` ];
        }),
        ),
);

// A text's measure in the captions' face, as a canvas gives it; `font` as CSS writes it.
const measured = new Map();
function measureText(font, text)
{
    const [, weight, pixels, family] = font.match(/^(\d+) ([\d.]+)px "([^"]+)"/);
    if (family !== 'Tahoma')
        throw new Error(`no face to measure ${font} in`);
    const key = JSON.stringify([ font, text ]);
    if (!measured.has(key)) {
        const face = weight === '700' ? boldFace : regularFace;
        const script = fileURLToPath(new URL('caption_metrics.py', import.meta.url));
        const [width, ascent, descent] = execFileSync(python, [ script, face, pixels, text ], {
            encoding : 'utf8'
        }).trim().split(' ').map(Number);
        measured.set(key, {width, fontBoundingBoxAscent : ascent, fontBoundingBoxDescent : descent});
    }
    return measured.get(key);
}

class Style {
    custom = new Map();
    setProperty(name, value) { this.custom.set(name, value); }
}

class Element {
    constructor(tag)
    {
        this.tagName = tag;
        this.children = [];
        this.parentElement = null;
        this.attributes = new Map();
        this.style = new Style();
        this.hidden = false;
        this.picture = null;
    }
    get firstChild() { return this.children[0]; }
    append(...children)
    {
        for (const child of children) {
            if (child.tagName === '#fragment') {
                this.append(...child.children);
                continue;
            }
            child.remove();
            child.parentElement = this;
            this.children.push(child);
        }
    }
    replaceChildren(...children)
    {
        for (const child of [...this.children])
            child.remove();
        this.append(...children);
    }
    remove()
    {
        const parent = this.parentElement;
        if (parent)
            parent.children.splice(parent.children.indexOf(this), 1);
        this.parentElement = null;
    }
    setAttribute(name, value) { this.attributes.set(name, String(value)); }
    addEventListener() { }
    querySelector() { return null; }
    focus() { this.focused = true; }
    select() { this.selected = true; }
    // A canvas's drawing context: it keeps the last pixels put into it, and measures text.
    getContext()
    {
        const context = {
            font : '',
            putImageData : (image) => (this.picture = image),
            measureText : (text) => measureText(context.font, text),
        };
        return context;
    }
}

const query = {
    matches : false,
    addEventListener() {},
    removeEventListener() {}
};
let colours = light;
Object.assign(globalThis, {
    document : {
        title : '',
        body : new Element('body'),
        documentElement : {clientWidth : 0},
        createElement : (tag) => new Element(tag),
        createDocumentFragment : () => new Element('#fragment'),
    },
    matchMedia : () => query,
    addEventListener() {},
    devicePixelRatio : 1,
    innerHeight : 0,
    getComputedStyle :
        (element) => ({color : colours.get(element.style.color.match(/^var\(--([a-z-]+)\)$/)[1])}),
    ImageData : class {
        constructor(width, height) {
            Object.assign(this, {width, height, data : new Uint8ClampedArray(width * height * 4)});
        }
    },
});

const modules = (file) => import(pathToFileURL(path.join(modulesDir, file)).href);
const {Core} = await modules('Core.js');
const {TFormMain, narrowScreenQuery} = await modules('Main.js');
const core = await Core.fromBytes(readFileSync(modulePath));
// A screen as wide as the window, so that it is laid out at its own place; the page centres it.
globalThis.document.documentElement.clientWidth = core.clientWidth;
globalThis.innerHeight = core.clientHeight;

// The window as the page makes it in a scheme: its form, and its shown elements in document order.
const shown = (element) => !element.hidden && (!element.parentElement || shown(element.parentElement));
function drawWindow(scheme)
{
    colours = scheme;
    const form = new Element('main');
    form.classList = {remove() {}};
    new TFormMain(core, form, new Element('div'));
    const elements = [];
    (function collect(element) {
        if (!shown(element))
            return;
        elements.push(element);
        element.children.forEach(collect);
    })(form);
    return {form, elements};
}
const lightWindow = drawWindow(light);
const darkWindow = drawWindow(dark);

// The readouts' pictures in one picture: the light scheme's one above the other, the dark one's beside.
const lightPictures = lightWindow.elements.filter((element) => element.picture);
const darkPictures = darkWindow.elements.filter((element) => element.picture);
const tops = [];
let spriteHeight = 0;
for (const element of lightPictures) {
    tops.push(spriteHeight);
    spriteHeight += element.picture.height;
}
const columnWidth = Math.max(...lightPictures.map((element) => element.picture.width));
const placed = [
    ...lightPictures.map((element, i) => ({picture : element.picture, left : 0, top : tops[i]})),
    ...darkPictures.map((element, i) => ({picture : element.picture, left : columnWidth, top : tops[i]})),
];

// Each element's inline style as a rule under the form's first-view class, and where the dark scheme
// differs, a rule for it.
const kebab = (name) => name.replace(/[A-Z]/g, (letter) => `-${letter.toLowerCase()}`);
function selectorOf(element, form)
{
    if (element === form)
        return '#FormMain.first-view';
    if (element.id)
        return `#FormMain.first-view #${element.id}`;
    const parent = element.parentElement;
    return `${selectorOf(parent, form)} > :nth-child(${parent.children.indexOf(element) + 1})`;
}
function declarationsOf(element, form, left)
{
    const declarations
        = Object.entries(element.style).filter(([ name, value ]) => name !== 'custom' && value !== '').map(([
              name, value
          ]) => [kebab(name), value]);
    declarations.push(...element.style.custom);
    if (element === form) {
        // Centred at a whole pixel in the page, as the window centres itself.
        const kept = declarations.filter(([ name ]) => !['left', 'top', 'transform'].includes(name));
        kept.push([ 'margin-left', `max(0px, round(down, (100% - ${core.clientWidth}px) / 2, 1px))` ]);
        return kept;
    }
    const index = (left === 0 ? lightPictures : darkPictures).indexOf(element);
    if (index >= 0)
        declarations.push([ 'object-position', `${- left}px ${- tops[index]}px` ]);
    return declarations;
}
const rule = (selector, declarations) => `${selector} {\n${
    declarations.map(([ name, value ]) => `  ${name}: ${value};\n`).join('')}}\n`;
const lightRules = [];
const darkRules = [];
lightWindow.elements.forEach((element, i) => {
    const selector = selectorOf(element, lightWindow.form);
    const lightDeclarations = declarationsOf(element, lightWindow.form, 0);
    const darkElement = darkWindow.elements[i];
    const darkDeclarations = declarationsOf(darkElement, darkWindow.form, columnWidth);
    if (lightDeclarations.length > 0)
        lightRules.push(rule(selector, lightDeclarations));
    const differing = darkDeclarations.filter(
        ([ name, value ]) => !lightDeclarations.some(([ n, v ]) => n === name && v === value),
    );
    if (differing.length > 0)
        darkRules.push(rule(selector, differing));
});

// The form's contents as HTML, each painted canvas shown as an image of its part of the picture.
const escape = (text) => String(text).replace(
    /[&<>"]/g, (c) => ({'&' : '&amp;', '<' : '&lt;', '>' : '&gt;', '"' : '&quot;'})[c]);
const properties = [
    [ 'type', 'type' ],
    [ 'value', 'value' ],
    [ 'readOnly', 'readonly' ],
    [ 'maxLength', 'maxlength' ],
    [ 'inputMode', 'inputmode' ],
    [ 'autocomplete', 'autocomplete' ],
    [ 'tabIndex', 'tabindex' ],
    [ 'href', 'href' ],
    [ 'target', 'target' ],
    [ 'rel', 'rel' ],
];
function html(element)
{
    if (!shown(element))
        return '';
    const tag = element.picture ? 'img' : element.tagName;
    const attributes = [];
    if (element.id)
        attributes.push([ 'id', element.id ]);
    const className = element.picture ? `${element.className} first-view-picture` : element.className;
    if (className)
        attributes.push([ 'class', className ]);
    for (const [property, name] of properties)
        if (element[property] !== undefined && element[property] !== false)
            attributes.push([ name, element[property] ]);
    // A field whose text the window selects at start shows that text as its placeholder instead, and is
    // empty: no script has run to select it, and the first key typed must replace it all the same.
    if (element.selected) {
        const value = attributes.findIndex(([ name ]) => name === 'value');
        attributes.push([ 'placeholder', attributes[value][1] ]);
        attributes.splice(value, 1);
    }
    if (element.spellcheck === false)
        attributes.push([ 'spellcheck', 'false' ]);
    // A picture is named by its text alternative, as any image is.
    if (!element.picture)
        attributes.push(...element.attributes);
    if (element.focused)
        attributes.push([ 'autofocus', true ]);
    if (element.picture)
        attributes.push(
            [ 'src', spriteName ],
            [ 'alt', element.attributes.get('aria-label') ],
            [ 'width', element.picture.width ],
            [ 'height', element.picture.height ],
        );
    const open
        = `<${tag}${attributes.map(([ n, v ]) => (v === true ? ` ${n}` : ` ${n}="${escape(v)}"`)).join('')}>`;
    if ([ 'img', 'input' ].includes(tag))
        return `${open}\n`;
    const inner = element.textContent !== undefined ? escape(element.textContent) : '';
    const children = element.children.map(html).join('');
    return `${open}${inner}${children ? `\n${children}` : ''}</${tag}>\n`;
}

const firstViewStyle = `
/* The window's first view, shown until the module takes the window over: written by the build. The
   readouts are parts of one picture; in forced colours, which only the browser knows, they wait for
   the module. On a narrow screen, where the module sizes the window to the screen, the whole window
   waits for it rather than show at another size first, unless the module cannot come. */
#FormMain.first-view input::placeholder {
  color: inherit;
  opacity: 1;
}

#FormMain.first-view .first-view-picture {
  display: block;
  object-fit: none;
  image-rendering: pixelated;
}

@media (forced-colors: active) {
  #FormMain.first-view .first-view-picture {
    visibility: hidden;
  }
}

@media ${narrowScreenQuery} {
  #FormMain.first-view:not(.unavailable) {
    visibility: hidden;
  }
}

${lightRules.join('\n')}
@media (prefers-color-scheme: dark) {
${darkRules.join('\n').replace(/^(?=.)/gm, '  ')}}
`;
writeFileSync(path.join(outDir, 'index.html'),
    page.replace('<!-- first view -->\n', lightWindow.form.children.map(html).join('')));
writeFileSync(path.join(outDir, 'style.css'), style + firstViewStyle);
writeFileSync(path.join(outDir, spriteName), png(columnWidth * 2, spriteHeight, placed));

// An indexed-colour PNG of pictures, each at its place, the rest transparent.
function png(width, height, placed)
{
    const palette = new Map([ [ 0, 0 ] ]);
    const rows = Buffer.alloc((width + 1) * height);
    for (const {picture, left, top} of placed) {
        const {width : w, height : h, data} = picture;
        for (let y = 0; y < h; y++)
            for (let x = 0; x < w; x++) {
                const i = (y * w + x) * 4;
                const rgba = ((data[i] << 24) | (data[i + 1] << 16) | (data[i + 2] << 8) | data[i + 3]) >>> 0;
                if (!palette.has(rgba))
                    palette.set(rgba, palette.size);
                rows[(top + y) * (width + 1) + 1 + left + x] = palette.get(rgba);
            }
    }
    if (palette.size > 256)
        throw new Error(`the readouts hold ${palette.size} colours, more than a palette holds`);
    const entries = Buffer.alloc(palette.size * 3);
    const alpha = Buffer.alloc(palette.size);
    for (const [rgba, index] of palette) {
        entries.writeUIntBE(rgba >>> 8, index * 3, 3);
        alpha[index] = rgba & 0xff;
    }
    const header = Buffer.alloc(13);
    header.writeUInt32BE(width, 0);
    header.writeUInt32BE(height, 4);
    header.set([ 8, 3, 0, 0, 0 ], 8);
    return Buffer.concat([
        Buffer.from([ 0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a ]),
        chunk('IHDR', header),
        chunk('PLTE', entries),
        chunk('tRNS', alpha),
        chunk('IDAT', deflateSync(rows, {level : 9})),
        chunk('IEND', Buffer.alloc(0)),
    ]);
}

function chunk(type, data)
{
    const typed = Buffer.concat([ Buffer.from(type, 'latin1'), data ]);
    const out = Buffer.alloc(12 + data.length);
    out.writeUInt32BE(data.length, 0);
    typed.copy(out, 4);
    out.writeUInt32BE(crc32(typed), 8 + data.length);
    return out;
}

function crc32(bytes)
{
    let crc = ~0;
    for (const byte of bytes) {
        crc ^= byte;
        for (let k = 0; k < 8; k++)
            crc = (crc >>> 1) ^ (0xedb88320 & -(crc & 1));
    }
    return ~crc >>> 0;
}
