// Starts the game and drives its frames from the browser's animation frames.
"use strict";

createCrumbClock().then((game) => {
  game._crumb_start();
  let last = performance.now();
  function frame(now) {
    // A page that was hidden gets no frames; the pause does not count as play.
    const seconds = Math.min((now - last) / 1000, 0.25);
    last = now;
    game._crumb_frame(seconds);
    requestAnimationFrame(frame);
  }
  requestAnimationFrame((now) => { last = now; requestAnimationFrame(frame); });
});
