(function () {
  const boardEl = document.getElementById('board'), status = document.getElementById('status');
  const score = { X: 0, O: 0, draw: 0 };
  let b, over, cur = 4;
  const btns = [];
  for (let i = 0; i < 9; i++) {
    const x = document.createElement('button');
    x.type = 'button';
    x.addEventListener('click', function () { play(i); });
    x.addEventListener('focus', function () { cur = i; });
    boardEl.appendChild(x);
    btns.push(x);
  }
  function draw(line) {
    b.forEach(function (v, i) {
      btns[i].textContent = v === 'X' ? '×' : v === 'O' ? '○' : '';
      btns[i].className = (v ? v.toLowerCase() : '') + (line && line.indexOf(i) >= 0 ? ' win' : '');
      btns[i].tabIndex = i === cur ? 0 : -1;
      btns[i].setAttribute('aria-label', '第' + (Math.floor(i / 3) + 1) + '行第' + (i % 3 + 1) + '列 ' + (v === 'X' ? '你' : v === 'O' ? '电脑' : '空'));
    });
    document.getElementById('sx').textContent = score.X;
    document.getElementById('so').textContent = score.O;
    document.getElementById('sd').textContent = score.draw;
  }
  function end() {
    const w = winner(b);
    if (!w) return false;
    over = true;
    score[w.who]++;
    status.textContent = w.who === 'X' ? '你赢了！' : w.who === 'O' ? '电脑赢了' : '平局';
    draw(w.line);
    return true;
  }
  function aiMove() {
    const empty = b.map(function (v, i) { return v ? -1 : i; }).filter(function (i) { return i >= 0; });
    const easy = document.getElementById('level').value === 'easy' && Math.random() < 0.5;
    const i = easy ? empty[Math.floor(Math.random() * empty.length)] : bestMove(b, 'O');
    b[i] = 'O';
    if (!end()) { status.textContent = '轮到你了'; draw(); }
  }
  function play(i) {
    if (over || b[i]) return;
    b[i] = 'X';
    cur = i;
    if (end()) return;
    status.textContent = '电脑思考中…';
    draw();
    setTimeout(aiMove, 250);
  }
  function newGame() {
    b = new Array(9).fill(''); over = false;
    status.textContent = '轮到你了';
    if (document.getElementById('aifirst').checked) aiMove();
    draw();
  }
  boardEl.addEventListener('keydown', function (e) {
    const d = { ArrowLeft: -1, ArrowRight: 1, ArrowUp: -3, ArrowDown: 3 }[e.key];
    if (!d) return;
    e.preventDefault();
    if ((d === -1 && cur % 3 === 0) || (d === 1 && cur % 3 === 2) || cur + d < 0 || cur + d > 8) return;
    cur += d; draw(); btns[cur].focus();
  });
  document.getElementById('new').addEventListener('click', function () { newGame(); btns[cur].focus(); });
  newGame();
  btns[cur].focus();
})();
