// Sixteen cards, eight pairs. Two unmatched cards stay up for a moment and then turn back;
// a third click meanwhile turns them back at once, so a quick player never waits.
(function () {
  const SYMS = [['春', '#16a34a'], ['夏', '#ef4444'], ['秋', '#f97316'], ['冬', '#1e7be0'],
    ['梅', '#db2777'], ['兰', '#7c3aed'], ['竹', '#0d9488'], ['菊', '#ca8a04']];
  const boardEl = document.getElementById('board');
  const $ = function (id) { return document.getElementById(id); };
  let deck, up, got, moves, started, clock = 0, hideTimer = 0, cur = 0;
  const btns = [];
  for (let i = 0; i < 16; i++) {
    const b = document.createElement('button');
    b.type = 'button';
    b.innerHTML = '<span class="back">?</span><span class="face"></span>';
    b.addEventListener('click', function () { flip(i); });
    b.addEventListener('focus', function () { cur = i; });
    boardEl.appendChild(b);
    btns.push(b);
  }
  function shuffle(a) {
    for (let i = a.length - 1; i > 0; i--) { const j = Math.floor(Math.random() * (i + 1)); const t = a[i]; a[i] = a[j]; a[j] = t; }
    return a;
  }
  function newGame() {
    deck = shuffle([0, 1, 2, 3, 4, 5, 6, 7, 0, 1, 2, 3, 4, 5, 6, 7]);
    up = []; got = new Set(); moves = 0; started = 0;
    clearInterval(clock); clearTimeout(hideTimer);
    $('done').hidden = true;
    draw();
  }
  function draw() {
    btns.forEach(function (b, i) {
      const s = SYMS[deck[i]];
      const face = b.querySelector('.face');
      face.textContent = s[0]; face.style.color = s[1];
      const shown = up.indexOf(i) >= 0 || got.has(i);
      b.classList.toggle('up', shown);
      b.classList.toggle('got', got.has(i));
      b.tabIndex = i === cur ? 0 : -1;
      b.setAttribute('aria-label', '第' + (Math.floor(i / 4) + 1) + '行第' + (i % 4 + 1) + '列 ' + (shown ? s[0] : '背面'));
    });
    $('moves').textContent = moves;
    $('pairs').textContent = got.size / 2;
    $('time').textContent = started ? Math.floor((Date.now() - started) / 1000) : 0;
  }
  function flip(i) {
    if (got.has(i) || up.indexOf(i) >= 0) return;
    if (up.length === 2) { clearTimeout(hideTimer); up = []; }
    if (!started) { started = Date.now(); clock = setInterval(draw, 1000); }
    up.push(i);
    if (up.length === 2) {
      moves++;
      if (deck[up[0]] === deck[up[1]]) { got.add(up[0]); got.add(up[1]); up = []; }
      else hideTimer = setTimeout(function () { up = []; draw(); }, 800);
    }
    draw();
    if (got.size === 16) {
      clearInterval(clock);
      $('donetext').textContent = '全部找到！' + moves + ' 步，' + Math.floor((Date.now() - started) / 1000) + ' 秒';
      $('done').hidden = false;
      $('again').focus();
    }
  }
  boardEl.addEventListener('keydown', function (e) {
    const d = { ArrowLeft: -1, ArrowRight: 1, ArrowUp: -4, ArrowDown: 4 }[e.key];
    if (!d) return;
    e.preventDefault();
    if ((d === -1 && cur % 4 === 0) || (d === 1 && cur % 4 === 3) || cur + d < 0 || cur + d > 15) return;
    cur += d; draw(); btns[cur].focus();
  });
  $('new').addEventListener('click', newGame);
  $('again').addEventListener('click', function () { newGame(); btns[cur].focus(); });
  newGame();
  btns[0].focus();
})();
