// The feedback form sends what the user wrote to the portal server (POST feedback, URL-encoded) and thanks
// the user only when the server says it kept it. Every other outcome is told as it is: nothing was sent.
(function () {
  'use strict';

  // What the page tells the user after the server's answer: {sent, message}. status 0: no answer at all.
  function feedbackOutcome(status, answer) {
    if (status >= 200 && status < 300 && answer && answer.ok === true)
      return { sent: true, message: '' };
    if (status === 0)
      return { sent: false, message: '无法连接到反馈服务器，您的意见没有发送。请稍后再试。' };
    if (status === 404 || status === 405 || status === 501)
      return { sent: false, message: '此演示门户不接收反馈，您的意见没有发送。' };
    if (status === 400 && answer && answer.error)
      return { sent: false, message: answer.error };
    return { sent: false, message: '反馈没有发送（服务器答复 ' + status + '），请稍后再试。' };
  }

  if (typeof module !== 'undefined') module.exports = { feedbackOutcome: feedbackOutcome };
  if (typeof document === 'undefined') return;

  const form = document.getElementById('say');
  const text = document.getElementById('text');
  const err = document.getElementById('err');
  const left = document.getElementById('left');
  const send = document.getElementById('send');
  const thanks = document.getElementById('thanks');

  function count() { left.textContent = text.value.length + ' / 500'; }
  text.addEventListener('input', function () {
    count();
    if (text.value.trim()) { err.textContent = ''; text.classList.remove('bad'); }
  });

  function show(outcome) {
    send.disabled = false;
    send.textContent = '提交';
    if (!outcome.sent) {
      err.textContent = outcome.message;  // role="alert": read out at once
      return;
    }
    form.hidden = true;
    thanks.hidden = false;
    document.getElementById('again').focus();
  }

  form.addEventListener('submit', function (e) {
    e.preventDefault();
    if (!text.value.trim()) {
      err.textContent = '请填写反馈内容。';
      text.classList.add('bad');
      text.focus();
      return;
    }
    err.textContent = '';
    send.disabled = true;
    send.textContent = '正在发送…';
    fetch('feedback', { method: 'POST', body: new URLSearchParams(new FormData(form)) })
      .then(function (response) {
        return response.json().catch(function () { return null; })
          .then(function (answer) { show(feedbackOutcome(response.status, answer)); });
      })
      .catch(function () { show(feedbackOutcome(0, null)); });
  });

  document.getElementById('again').addEventListener('click', function () {
    form.reset();
    count();
    thanks.hidden = true;
    form.hidden = false;
    text.focus();
  });
})();
