// A zip archive of stored (uncompressed) files: local headers, the central
// directory and its end record, with each file's CRC-32. Names are UTF-8
// (general-purpose bit 11); every entry carries the same fixed time,
// 1980-01-01 00:00, so the same files always make the same archive.
'use strict';

const QuorvexZip = (function () {
  const crcTable = (function () {
    const table = new Uint32Array(256);
    for (let n = 0; n < 256; n++) {
      let c = n;
      for (let k = 0; k < 8; k++) c = c & 1 ? 0xedb88320 ^ (c >>> 1) : c >>> 1;
      table[n] = c >>> 0;
    }
    return table;
  })();

  function crc32(bytes) {
    let c = 0xffffffff;
    for (let i = 0; i < bytes.length; i++) {
      c = crcTable[(c ^ bytes[i]) & 0xff] ^ (c >>> 8);
    }
    return (c ^ 0xffffffff) >>> 0;
  }

  const kUtf8Names = 0x0800;
  const kDosDate = (0 << 9) | (1 << 5) | 1; // 1980-01-01
  const kLocalHeaderSize = 30;
  const kCentralHeaderSize = 46;
  const kEndSize = 22;
  // Without the zip64 extension sizes, offsets and counts have 32 and 16
  // bits.
  const kMostEntries = 0xffff;
  const kMostBytes = 0xffffffff;

  // files: [{name, bytes (Uint8Array)}]; returns a Uint8Array.
  function make(files) {
    if (files.length > kMostEntries) throw new Error('too many files for a zip');
    const encoder = new TextEncoder();
    const entries = files.map((f) => ({
      name: encoder.encode(f.name),
      bytes: f.bytes,
      crc: crc32(f.bytes),
      offset: 0,
    }));
    let size = kEndSize;
    for (const e of entries) {
      size += kLocalHeaderSize + kCentralHeaderSize + 2 * e.name.length + e.bytes.length;
    }
    if (size > kMostBytes) throw new Error('the files are too large for a zip');
    const out = new Uint8Array(size);
    const view = new DataView(out.buffer);
    let at = 0;
    const u16 = (v) => { view.setUint16(at, v, true); at += 2; };
    const u32 = (v) => { view.setUint32(at, v, true); at += 4; };
    const put = (b) => { out.set(b, at); at += b.length; };
    // The fields from "version needed" to the name's length, alike in both
    // headers.
    const common = (e) => {
      u16(10); u16(kUtf8Names); u16(0); u16(0); u16(kDosDate);
      u32(e.crc); u32(e.bytes.length); u32(e.bytes.length); u16(e.name.length);
    };
    for (const e of entries) {
      e.offset = at;
      u32(0x04034b50); common(e); u16(0);
      put(e.name); put(e.bytes);
    }
    const directory = at;
    for (const e of entries) {
      u32(0x02014b50); u16(20); common(e);
      u16(0); u16(0); u16(0); u16(0); u32(0); u32(e.offset);
      put(e.name);
    }
    const directorySize = at - directory;
    u32(0x06054b50); u16(0); u16(0); u16(entries.length); u16(entries.length);
    u32(directorySize); u32(directory); u16(0);
    return out;
  }

  return { make, crc32 };
})();
