// The calculator's state machine, kept apart from the page so it can be reasoned about
// alone. Operations chain the way a pocket calculator does: each operator first applies
// the pending one (2 + 3 × 4 = gives 20).
function Calc() {
  this.reset();
}
Calc.SYM = { '+': '+', '-': '−', '*': '×', '/': '÷' };
Calc.prototype.reset = function () {
  this.acc = null;      // left operand, a number
  this.op = null;       // pending operator
  this.entry = '0';     // what the display shows, as text
  this.fresh = true;    // the next digit starts a new entry
  this.error = false;
  this.expr = '';
};
Calc.tidy = function (x) {
  if (!isFinite(x)) return null;
  // 12 significant digits hide binary noise such as 0.1 + 0.2.
  const s = String(parseFloat(x.toPrecision(12)));
  return s === '-0' ? '0' : s;
};
Calc.apply = function (a, op, b) {
  switch (op) {
    case '+': return a + b;
    case '-': return a - b;
    case '*': return a * b;
    case '/': return b === 0 ? NaN : a / b;
  }
  return b;
};
Calc.prototype.fail = function () {
  this.reset();
  this.error = true;
  this.entry = '不能除以零';
};
Calc.prototype.press = function (k) {
  if (this.error && k !== 'c') this.reset();
  if (/^[0-9]$/.test(k)) {
    if (this.fresh || this.entry === '0') { this.entry = k; this.fresh = false; }
    else if (this.entry.replace(/[-.]/g, '').length < 15) this.entry += k;
  } else if (k === '.') {
    if (this.fresh) { this.entry = '0.'; this.fresh = false; }
    else if (this.entry.indexOf('.') < 0) this.entry += '.';
  } else if (k === 'back') {
    if (this.fresh) return;
    this.entry = this.entry.length > 1 && this.entry !== '-0' ? this.entry.slice(0, -1) : '0';
    if (this.entry === '-') this.entry = '0';
  } else if (k === 'neg') {
    if (this.entry !== '0') this.entry = this.entry[0] === '-' ? this.entry.slice(1) : '-' + this.entry;
  } else if (k === '%') {
    const x = parseFloat(this.entry);
    // With + or − pending, n% means n percent of the left operand (100 + 10% = 110).
    const v = this.op && (this.op === '+' || this.op === '-') ? this.acc * x / 100 : x / 100;
    this.entry = Calc.tidy(v);
    this.fresh = true;
  } else if (k in Calc.SYM) {
    const x = parseFloat(this.entry);
    if (this.op && !this.fresh) {
      const r = Calc.tidy(Calc.apply(this.acc, this.op, x));
      if (r === null) return this.fail();
      this.entry = r;
    }
    this.acc = parseFloat(this.entry);
    this.op = k;
    this.fresh = true;
    this.expr = this.entry + ' ' + Calc.SYM[k];
  } else if (k === '=') {
    if (!this.op) { this.expr = ''; this.fresh = true; return; }
    const x = parseFloat(this.entry);
    const r = Calc.tidy(Calc.apply(this.acc, this.op, x));
    const e = Calc.tidy(this.acc) + ' ' + Calc.SYM[this.op] + ' ' + Calc.tidy(x) + ' =';
    if (r === null) return this.fail();
    this.entry = r;
    this.expr = e;
    this.acc = null; this.op = null; this.fresh = true;
  } else if (k === 'c') {
    this.reset();
  }
};
if (typeof module !== 'undefined') module.exports = Calc;
