// Units per category as a factor to the category's base unit. Temperature is not a
// plain factor and has its own pair of functions.
const UNITS = {
  length: { name: '长度', units: [
    ['米', 1], ['千米', 1000], ['厘米', 0.01], ['毫米', 0.001], ['海里', 1852],
    ['英里', 1609.344], ['码', 0.9144], ['英尺', 0.3048], ['英寸', 0.0254], ['里', 500], ['丈', 10 / 3],
    ['尺', 1 / 3], ['寸', 1 / 30]] },
  weight: { name: '重量', units: [
    ['千克', 1], ['克', 0.001], ['毫克', 1e-6], ['吨', 1000], ['斤', 0.5], ['两', 0.05],
    ['磅', 0.45359237], ['盎司', 0.028349523125], ['克拉', 0.0002]] },
  temp: { name: '温度', units: [['摄氏度 ℃', 'c'], ['华氏度 ℉', 'f'], ['开尔文 K', 'k']] },
  area: { name: '面积', units: [
    ['平方米', 1], ['平方千米', 1e6], ['公顷', 1e4], ['亩', 10000 / 15], ['平方厘米', 1e-4],
    ['平方英尺', 0.09290304], ['平方英寸', 0.00064516], ['英亩', 4046.8564224], ['平方英里', 2589988.110336]] },
};
function toBase(cat, unit, v) {
  if (cat !== 'temp') return v * UNITS[cat].units[unit][1];
  const k = UNITS.temp.units[unit][1];
  return k === 'c' ? v : k === 'f' ? (v - 32) * 5 / 9 : v - 273.15;
}
function fromBase(cat, unit, v) {
  if (cat !== 'temp') return v / UNITS[cat].units[unit][1];
  const k = UNITS.temp.units[unit][1];
  return k === 'c' ? v : k === 'f' ? v * 9 / 5 + 32 : v + 273.15;
}
function convert(cat, from, to, v) { return fromBase(cat, to, toBase(cat, from, v)); }
function fmt(x) {
  if (!isFinite(x)) return '—';
  if (x !== 0 && (Math.abs(x) >= 1e12 || Math.abs(x) < 1e-6)) return x.toExponential(6).replace(/\.?0+e/, 'e');
  return String(parseFloat(x.toPrecision(10)));
}
if (typeof module !== 'undefined') module.exports = { UNITS, convert, fmt };
