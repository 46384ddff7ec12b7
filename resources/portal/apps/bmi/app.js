// Ranges follow the Chinese adult standard (18.5 / 24 / 28), not the WHO one (25 / 30).
// The scale bar shows BMI 12 to 36.
(function () {
  const LEVELS = [[18.5, '偏瘦', '#3b82f6', '适当增加营养，配合力量训练。'], [24, '正常', '#16a34a', '体重正常，继续保持均衡饮食和运动。'],
    [28, '超重', '#d97706', '建议控制饮食热量，每周运动 150 分钟以上。'], [Infinity, '肥胖', '#dc2626', '建议咨询医生，科学减重。']];
  const h = document.getElementById('h'), w = document.getElementById('w');
  function update() {
    const m = parseFloat(h.value) / 100, kg = parseFloat(w.value);
    const bmiEl = document.getElementById('bmi'), lv = document.getElementById('level'), tip = document.getElementById('tip');
    if (!(m >= 0.5 && m <= 2.5 && kg >= 10 && kg <= 300)) {
      bmiEl.textContent = '--'; lv.textContent = ''; tip.textContent = '请输入有效的身高（50-250 厘米）和体重（10-300 千克）。';
      document.getElementById('mark').style.display = 'none';
      return;
    }
    const bmi = kg / (m * m);
    const l = LEVELS.find(function (x) { return bmi < x[0]; });
    bmiEl.textContent = bmi.toFixed(1);
    lv.textContent = l[1]; lv.style.color = l[2]; bmiEl.style.color = l[2];
    const mark = document.getElementById('mark');
    mark.style.display = '';
    mark.style.left = Math.max(0, Math.min(100, (bmi - 12) / 24 * 100)) + '%';
    tip.textContent = '正常体重范围：' + (18.5 * m * m).toFixed(1) + ' - ' + (23.9 * m * m).toFixed(1) + ' 千克。' + l[3];
  }
  h.addEventListener('input', update); w.addEventListener('input', update);
  update();
  h.focus(); h.select();
})();
