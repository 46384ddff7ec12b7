// Wires the keys and the keyboard to the calculator.
(function () {
  const calc = new Calc();
  const out = document.getElementById('out');
  const expr = document.getElementById('expr');
  function show() {
    out.textContent = calc.entry;
    out.style.fontSize = calc.entry.length > 12 ? '22px' : '';
    expr.textContent = calc.expr;
  }
  document.getElementById('keys').addEventListener('click', function (e) {
    const b = e.target.closest('button');
    if (!b) return;
    calc.press(b.dataset.k);
    show();
    // A mouse click leaves no focus on the key, so a following Enter means "=" and not
    // "press this key again"; keyboard users who tabbed to a key keep it.
    if (e.detail > 0) b.blur();
  });
  const MAP = { Enter: '=', '=': '=', Escape: 'c', Delete: 'c', Backspace: 'back', F9: 'neg', ',': '.' };
  document.addEventListener('keydown', function (e) {
    if (e.ctrlKey || e.altKey || e.metaKey) return;
    // Enter and Space on a focused key act as a click on it, not as "=".
    if ((e.key === 'Enter' || e.key === ' ') && e.target.tagName === 'BUTTON') return;
    let k = MAP[e.key] || e.key;
    if (k === 'x' || k === 'X') k = '*';
    if (/^[0-9.%+\-*/=]$/.test(k) || ['c', 'back', 'neg'].includes(k)) {
      e.preventDefault();
      calc.press(k);
      show();
    }
  });
  show();
})();
