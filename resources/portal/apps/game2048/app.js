(function () {
  const boardEl = document.getElementById('board');
  const msg = document.getElementById('msg');
  const KEY = 'nimbo.2048.best';
  let board, score, best = 0, won, keepGoing = false, cells = [];
  try { best = +localStorage.getItem(KEY) || 0; } catch (e) { /* no storage */ }
  for (let i = 0; i < 16; i++) {
    const c = document.createElement('div');
    c.className = 'cell';
    boardEl.insertBefore(c, msg);
    cells.push(c);
  }
  function addTile() {
    const free = board.map(function (v, i) { return v ? -1 : i; }).filter(function (i) { return i >= 0; });
    if (!free.length) return -1;
    const i = free[Math.floor(Math.random() * free.length)];
    board[i] = Math.random() < 0.9 ? 2 : 4;
    return i;
  }
  function draw(fresh) {
    board.forEach(function (v, i) {
      cells[i].textContent = v || '';
      cells[i].className = 'cell' + (v ? (v > 2048 ? ' big' : ' v' + v) : '') + (i === fresh ? ' pop' : '');
    });
    document.getElementById('score').textContent = score;
    document.getElementById('best').textContent = best;
  }
  function newGame() {
    board = new Array(16).fill(0); score = 0; won = false;
    addTile(); addTile();
    msg.hidden = true;
    draw();
    boardEl.focus();
  }
  function show(text, canContinue) {
    keepGoing = canContinue;
    document.getElementById('again').textContent = canContinue ? '继续游戏' : '再来一局';
    document.getElementById('msgtext').textContent = text;
    msg.hidden = false;
    document.getElementById('again').focus();
  }
  function go(dir) {
    if (!msg.hidden) return;
    const r = move(board, dir);
    if (!r.moved) return;
    board = r.board; score += r.gained;
    if (score > best) { best = score; try { localStorage.setItem(KEY, best); } catch (e) { /* ignore */ } }
    draw(addTile());
    if (!won && board.indexOf(2048) >= 0) { won = true; show('恭喜达成 2048！', canMove(board)); }
    else if (!canMove(board)) show('无路可走了，得分 ' + score, false);
  }
  const DIRS = { ArrowLeft: 'left', ArrowRight: 'right', ArrowUp: 'up', ArrowDown: 'down', a: 'left', d: 'right', w: 'up', s: 'down' };
  document.addEventListener('keydown', function (e) {
    const d = DIRS[e.key.length === 1 ? e.key.toLowerCase() : e.key];
    if (d) { e.preventDefault(); go(d); }
  });
  document.getElementById('new').addEventListener('click', newGame);
  // After reaching 2048 the same board can be played on.
  document.getElementById('again').addEventListener('click', function () {
    if (keepGoing) { msg.hidden = true; boardEl.focus(); } else newGame();
  });
  newGame();
})();
