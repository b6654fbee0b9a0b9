// Renders a ZPL stream to a PNG with zpl-renderer-js, a renderer of another
// project, so the label tests can read our labels' barcodes back.
//   node render_zpl.cjs LABEL.zpl LABEL.png WIDTH_MM HEIGHT_MM
"use strict";
// The renderer's Go runtime wants Web Crypto, which older Node keeps apart.
if (!globalThis.crypto) globalThis.crypto = require("node:crypto").webcrypto;
const fs = require("node:fs");
const { ready } = require("zpl-renderer-js");

async function main() {
  const [input, output, width, height] = process.argv.slice(2);
  const { api } = await ready;
  const zpl = fs.readFileSync(input, "latin1");
  const png = await api.zplToBase64Async(zpl, Number(width), Number(height), 8);
  fs.writeFileSync(output, Buffer.from(png, "base64"));
}

main().then(
  () => process.exit(0),
  (error) => {
    console.error(String(error));
    process.exit(1);
  },
);
