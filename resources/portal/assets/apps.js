// The list of bundled web apps, shared by the home page so there is one place to add an app.
const NIMBO_APPS = [
  ['notepad', '记事本'], ['calculator', '计算器'], ['converter', '单位换算'], ['clock', '世界时钟'],
  ['stopwatch', '秒表'], ['password', '密码生成'], ['todo', '待办清单'], ['wordcount', '字数统计'],
  ['pomodoro', '番茄钟'], ['calendar', '万年历'], ['radix', '进制转换'], ['textdiff', '文本对比'],
  ['snake', '贪吃蛇'], ['game2048', '2048'], ['minesweeper', '扫雷'], ['tictactoe', '井字棋'],
  ['memory', '记忆翻牌'], ['whack', '打地鼠'], ['bmi', '身体指数'], ['loan', '房贷计算'],
  ['countdown', '倒数日'], ['lottery', '随机抽签'], ['color', '取色器'], ['ledger', '记账本'],
];
(function () {
  const box = document.getElementById('apps');
  if (!box) return;
  for (const [slug, name] of NIMBO_APPS) {
    const a = document.createElement('a');
    a.className = 'card';
    a.href = 'apps/' + slug + '/index.html';
    a.target = '_blank';
    a.textContent = name;
    box.appendChild(a);
  }
})();
