// 9 x 9 with 10 mines. Mines are laid after the first click, around it, so the first
// click never loses. Cells are buttons with one roving tab stop, moved by the arrow keys.
(function () {
  const W = 9, H = 9, MINES = 10;
  const boardEl = document.getElementById('board');
  let cells, mines, open, flags, state, cur = 40, started = 0, clock = 0;
  const btns = [];
  for (let i = 0; i < W * H; i++) {
    const b = document.createElement('button');
    b.type = 'button';
    b.addEventListener('click', function () { cur = i; reveal(i); });
    b.addEventListener('contextmenu', function (e) { e.preventDefault(); cur = i; flag(i); });
    b.addEventListener('focus', function () { cur = i; });
    boardEl.appendChild(b);
    btns.push(b);
  }
  function around(i) {
    const x = i % W, y = Math.floor(i / W), r = [];
    for (let dy = -1; dy <= 1; dy++) for (let dx = -1; dx <= 1; dx++) {
      const nx = x + dx, ny = y + dy;
      if ((dx || dy) && nx >= 0 && ny >= 0 && nx < W && ny < H) r.push(ny * W + nx);
    }
    return r;
  }
  function newGame() {
    mines = null; open = new Array(W * H).fill(false); flags = new Array(W * H).fill(false);
    cells = new Array(W * H).fill(0); state = 'play';
    clearInterval(clock); clock = 0; started = 0;
    document.getElementById('status').textContent = '';
    draw();
  }
  function lay(safe) {
    const keep = new Set(around(safe).concat([safe]));
    const pool = [];
    for (let i = 0; i < W * H; i++) if (!keep.has(i)) pool.push(i);
    mines = new Set();
    while (mines.size < MINES) mines.add(pool.splice(Math.floor(Math.random() * pool.length), 1)[0]);
    for (let i = 0; i < W * H; i++) cells[i] = around(i).filter(function (j) { return mines.has(j); }).length;
    started = Date.now();
    clock = setInterval(draw, 1000);
  }
  function reveal(i) {
    if (state !== 'play' || flags[i]) return;
    if (!mines) lay(i);
    if (open[i]) {
      // Opening a number whose flags are all set opens its other neighbours at once.
      const ns = around(i);
      if (cells[i] && ns.filter(function (j) { return flags[j]; }).length === cells[i])
        ns.forEach(function (j) { if (!open[j] && !flags[j]) openCell(j); });
    } else openCell(i);
    check();
    draw();
  }
  function openCell(i) {
    if (state !== 'play') return;
    if (mines.has(i)) { state = 'lost'; open[i] = true; btns[i].dataset.boom = '1'; return; }
    const stack = [i];
    while (stack.length) {
      const k = stack.pop();
      if (open[k] || flags[k]) continue;
      open[k] = true;
      if (cells[k] === 0) around(k).forEach(function (j) { if (!open[j]) stack.push(j); });
    }
  }
  function flag(i) {
    if (state !== 'play' || open[i]) return;
    flags[i] = !flags[i];
    draw();
  }
  function check() {
    if (state === 'play' && open.filter(Boolean).length === W * H - MINES) state = 'won';
    if (state !== 'play') clearInterval(clock);
    if (state === 'won') document.getElementById('status').textContent = '成功！用时 ' + Math.round((Date.now() - started) / 1000) + ' 秒';
    if (state === 'lost') document.getElementById('status').textContent = '踩到地雷了';
  }
  function draw() {
    for (let i = 0; i < W * H; i++) {
      const b = btns[i];
      const showMine = state !== 'play' && mines && mines.has(i);
      const wrong = flags[i] && state !== 'play' && !showMine;
      b.className = open[i] || showMine ? 'open' + (cells[i] && !mines.has(i) ? ' n' + cells[i] : '') : '';
      if (flags[i]) b.classList.add(wrong ? 'wrong' : 'flag');
      else if (showMine) b.classList.add('mine');
      if (b.dataset.boom) b.classList.add('boom');
      b.textContent = wrong ? '×' : !flags[i] && !showMine && open[i] && cells[i] ? cells[i] : '';
      b.tabIndex = i === cur ? 0 : -1;
      const x = i % W + 1, y = Math.floor(i / W) + 1;
      b.setAttribute('aria-label', '第' + y + '行第' + x + '列 ' + (flags[i] ? '已插旗' : open[i] ? (cells[i] || '空') : '未翻开'));
    }
    if (state === 'play') btns.forEach(function (b) { delete b.dataset.boom; });
    document.getElementById('left').textContent = '雷 ' + (MINES - flags.filter(Boolean).length);
    document.getElementById('time').textContent = '时 ' + (started ? Math.min(999, Math.floor((Date.now() - started) / 1000)) : 0);
  }
  boardEl.addEventListener('keydown', function (e) {
    const d = { ArrowLeft: -1, ArrowRight: 1, ArrowUp: -W, ArrowDown: W }[e.key];
    if (d) {
      e.preventDefault();
      const x = cur % W;
      if ((d === -1 && x === 0) || (d === 1 && x === W - 1)) return;
      const n = cur + d;
      if (n < 0 || n >= W * H) return;
      cur = n; draw(); btns[cur].focus();
    } else if (e.key === 'f' || e.key === 'F') { e.preventDefault(); flag(cur); }
  });
  document.getElementById('new').addEventListener('click', function () { newGame(); btns[cur].focus(); });
  newGame();
  btns[cur].focus();
})();
