// Colour conversions between RGB (0-255), HSL (degrees, percent) and text forms.
function rgbToHsl(r, g, b) {
  r /= 255; g /= 255; b /= 255;
  const max = Math.max(r, g, b), min = Math.min(r, g, b), l = (max + min) / 2;
  let h = 0, s = 0;
  if (max !== min) {
    const d = max - min;
    s = l > 0.5 ? d / (2 - max - min) : d / (max + min);
    h = max === r ? (g - b) / d + (g < b ? 6 : 0) : max === g ? (b - r) / d + 2 : (r - g) / d + 4;
    h *= 60;
  }
  return [Math.round(h) % 360, Math.round(s * 100), Math.round(l * 100)];
}
function hslToRgb(h, s, l) {
  s /= 100; l /= 100;
  const k = function (n) { return (n + h / 30) % 12; };
  const a = s * Math.min(l, 1 - l);
  const f = function (n) { return Math.round(255 * (l - a * Math.max(-1, Math.min(k(n) - 3, Math.min(9 - k(n), 1))))); };
  return [f(0), f(8), f(4)];
}
function toHex(rgb) { return '#' + rgb.map(function (v) { return v.toString(16).padStart(2, '0'); }).join('').toUpperCase(); }
function parseHex(s) {
  let m = s.trim().replace(/^#/, '');
  if (/^[0-9a-f]{3}$/i.test(m)) m = m.replace(/./g, '$&$&');
  if (!/^[0-9a-f]{6}$/i.test(m)) return null;
  return [0, 2, 4].map(function (i) { return parseInt(m.substr(i, 2), 16); });
}
function parseRgb(s) {
  const m = s.match(/^\s*(?:rgb\s*\()?\s*(\d{1,3})\s*[, ]\s*(\d{1,3})\s*[, ]\s*(\d{1,3})\s*\)?\s*$/i);
  if (!m) return null;
  const v = [+m[1], +m[2], +m[3]];
  return v.every(function (x) { return x <= 255; }) ? v : null;
}
function parseHsl(s) {
  const m = s.match(/^\s*(?:hsl\s*\()?\s*(\d{1,3})\s*[, ]\s*(\d{1,3})%?\s*[, ]\s*(\d{1,3})%?\s*\)?\s*$/i);
  if (!m || +m[1] > 360 || +m[2] > 100 || +m[3] > 100) return null;
  return [+m[1] % 360, +m[2], +m[3]];
}
if (typeof module !== 'undefined') module.exports = { rgbToHsl, hslToRgb, toHex, parseHex, parseRgb, parseHsl };
