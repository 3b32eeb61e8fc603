// Reads the browsers' screenshots: 8-bit RGB or RGBA PNG, not interlaced, as both browsers write them.
import {inflateSync} from 'node:zlib';

// { width, height, at(x, y) -> [r, g, b] }
export function decodePng(bytes)
{
    const data = Buffer.from(bytes);
    if (data.readUInt32BE(0) !== 0x89504e47)
        throw new Error('not a PNG');
    let width = 0;
    let height = 0;
    let channels = 0;
    const compressed = [];
    for (let offset = 8; offset < data.length;) {
        const length = data.readUInt32BE(offset);
        const type = data.toString('latin1', offset + 4, offset + 8);
        const body = data.subarray(offset + 8, offset + 8 + length);
        if (type === 'IHDR') {
            width = body.readUInt32BE(0);
            height = body.readUInt32BE(4);
            const [depth, colour, , , interlace] = body.subarray(8, 13);
            channels = {2 : 3, 6 : 4}[colour];
            if (depth !== 8 || !channels || interlace !== 0)
                throw new Error(
                    `unexpected PNG: depth ${depth}, colour type ${colour}, interlace ${interlace}`);
        } else if (type === 'IDAT') {
            compressed.push(body);
        }
        offset += 12 + length;
    }
    const raw = inflateSync(Buffer.concat(compressed));
    const stride = width * channels;
    const pixels = Buffer.alloc(stride * height);
    for (let y = 0; y < height; y++) {
        const filter = raw[y * (stride + 1)];
        const line = raw.subarray(y * (stride + 1) + 1, (y + 1) * (stride + 1));
        const row = y * stride;
        for (let i = 0; i < stride; i++) {
            const a = i >= channels ? pixels[row + i - channels] : 0;
            const b = y > 0 ? pixels[row - stride + i] : 0;
            const c = i >= channels && y > 0 ? pixels[row - stride + i - channels] : 0;
            let predicted;
            switch (filter) {
            case 0:
                predicted = 0;
                break;
            case 1:
                predicted = a;
                break;
            case 2:
                predicted = b;
                break;
            case 3:
                predicted = (a + b) >> 1;
                break;
            case 4: {
                const p = a + b - c;
                const pa = Math.abs(p - a);
                const pb = Math.abs(p - b);
                const pc = Math.abs(p - c);
                predicted = pa <= pb && pa <= pc ? a : pb <= pc ? b : c;
                break;
            }
            default:
                throw new Error(`unknown PNG filter ${filter}`);
            }
            pixels[row + i] = (line[i] + predicted) & 0xff;
        }
    }
    return {
        width,
        height,
        at(x, y) {
            const i = y * stride + x * channels;
            return [ pixels[i], pixels[i + 1], pixels[i + 2] ];
        },
    };
}
