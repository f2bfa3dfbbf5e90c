// The QR code library that the build copies into the site as qrcode.mjs, typed by its
// package's own declarations.
import qrcode from 'qrcode-generator';

export default qrcode;
