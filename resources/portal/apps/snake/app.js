// Turns are queued (at most two) so a quick "up, left" between two steps is not lost
// and a reversal into the snake's own neck is refused.
(function () {
  const N = 16, S = 22;
  const cv = document.getElementById('board'), g = cv.getContext('2d');
  const scoreEl = document.getElementById('score'), startB = document.getElementById('start');
  const KEY = 'nimbo.snake.best';
  let best = 0;
  try { best = +localStorage.getItem(KEY) || 0; } catch (e) { /* no storage */ }
  let snake, dir, queue, food, score, state = 'ready', timer = 0;

  function reset() {
    snake = [{ x: 7, y: 8 }, { x: 6, y: 8 }, { x: 5, y: 8 }];
    dir = { x: 1, y: 0 }; queue = []; score = 0;
    placeFood();
  }
  function placeFood() {
    const free = [];
    for (let y = 0; y < N; y++) for (let x = 0; x < N; x++)
      if (!snake.some(function (p) { return p.x === x && p.y === y; })) free.push({ x: x, y: y });
    food = free.length ? free[Math.floor(Math.random() * free.length)] : null;
  }
  function speed() { return Math.max(70, 160 - score * 3); }
  function step() {
    if (queue.length) dir = queue.shift();
    const h = { x: snake[0].x + dir.x, y: snake[0].y + dir.y };
    const eat = food && h.x === food.x && h.y === food.y;
    const body = eat ? snake : snake.slice(0, -1);   // the tail moves away unless we grow
    if (h.x < 0 || h.y < 0 || h.x >= N || h.y >= N || body.some(function (p) { return p.x === h.x && p.y === h.y; })) {
      return over();
    }
    snake.unshift(h);
    if (eat) { score++; placeFood(); if (!food) return over(true); }
    else snake.pop();
    draw();
    timer = setTimeout(step, speed());
  }
  function over(won) {
    state = 'over';
    if (score > best) { best = score; try { localStorage.setItem(KEY, best); } catch (e) { /* ignore */ } }
    draw(won ? '你赢了！' : '游戏结束', '按 Enter 或“开始”再来一局');
    startB.textContent = '再来一局';
  }
  function draw(title, sub) {
    g.clearRect(0, 0, cv.width, cv.height);
    for (let y = 0; y < N; y++) for (let x = 0; x < N; x++) {
      g.fillStyle = (x + y) % 2 ? '#f4f9fd' : '#ffffff';
      g.fillRect(x * S, y * S, S, S);
    }
    if (food) {
      g.fillStyle = '#ef4444';
      g.beginPath(); g.arc(food.x * S + S / 2, food.y * S + S / 2, S / 2 - 3, 0, Math.PI * 2); g.fill();
    }
    snake.forEach(function (p, i) {
      g.fillStyle = i === 0 ? '#1e7be0' : i % 2 ? '#14b8a6' : '#22c3b0';
      g.beginPath(); g.roundRect(p.x * S + 1, p.y * S + 1, S - 2, S - 2, 6); g.fill();
    });
    scoreEl.textContent = '得分 ' + score + ' · 最高 ' + best;
    if (title) {
      g.fillStyle = 'rgba(255,255,255,.82)'; g.fillRect(0, 0, cv.width, cv.height);
      g.fillStyle = '#1f2d3d'; g.textAlign = 'center';
      g.font = 'bold 26px "WenQuanYi Zen Hei", sans-serif'; g.fillText(title, cv.width / 2, cv.height / 2 - 6);
      g.font = '14px "WenQuanYi Zen Hei", sans-serif'; g.fillStyle = '#6b7a8c';
      g.fillText(sub, cv.width / 2, cv.height / 2 + 22);
    }
  }
  function start() {
    clearTimeout(timer);
    if (state !== 'paused') reset();
    state = 'running';
    startB.textContent = '暂停';
    cv.focus();
    draw();
    timer = setTimeout(step, speed());
  }
  function pause() {
    clearTimeout(timer); state = 'paused'; startB.textContent = '继续';
    draw('已暂停', '按空格继续');
  }
  startB.addEventListener('click', function () { state === 'running' ? pause() : start(); });
  const DIRS = { ArrowUp: [0, -1], ArrowDown: [0, 1], ArrowLeft: [-1, 0], ArrowRight: [1, 0],
    w: [0, -1], s: [0, 1], a: [-1, 0], d: [1, 0] };
  document.addEventListener('keydown', function (e) {
    const k = e.key.length === 1 ? e.key.toLowerCase() : e.key;
    if (DIRS[k]) {
      e.preventDefault();
      if (state !== 'running') return;
      const last = queue.length ? queue[queue.length - 1] : dir;
      const nd = { x: DIRS[k][0], y: DIRS[k][1] };
      if (nd.x === -last.x && nd.y === -last.y || nd.x === last.x && nd.y === last.y) return;
      if (queue.length < 2) queue.push(nd);
    } else if (k === ' ' && e.target !== startB) {
      e.preventDefault();
      state === 'running' ? pause() : start();
    } else if (k === 'Enter' && e.target !== startB && state !== 'running') {
      e.preventDefault(); start();
    }
  });
  reset();
  draw('贪吃蛇', '按 Enter 或“开始”开始游戏');
  cv.focus();
})();
