// The scheme the window is drawn in, read from the page's style (light, dark or the browser's forced
// colours) as numbers 0xRRGGBB for the core's colour rules, and followed as it changes.

const queries =
    [ '(prefers-color-scheme: dark)', '(forced-colors: active)' ].map((query) => matchMedia(query));

function parseColour(css)
{
    const [r, g, b] = css.match(/[\d.]+/g).map(Number);
    return (Math.round(r) << 16) | (Math.round(g) << 8) | Math.round(b);
}

// Each of the style's scheme colours, as the browser resolves it.
export function currentScheme()
{
    const probe = document.createElement('span');
    probe.className = 'colour-probe';
    document.body.append(probe);
    const read = (name) => {
        probe.style.color = `var(--${name})`;
        return parseColour(getComputedStyle(probe).color);
    };
    const scheme = {
        face : read('face'),
        text : read('text'),
        shadow : read('shadow'),
        highlight : read('highlight'),
        link : read('link'),
        highContrast : queries[1].matches,
    };
    probe.remove();
    return scheme;
}

export function followScheme(changed)
{
    for (const query of queries)
        query.addEventListener('change', changed);
}

export function cssColour(rgb)
{
    return `#${rgb.toString(16).padStart(6, '0')}`;
}
