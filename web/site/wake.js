// @ts-check
// Times the waits of a hidden page (timers.js), whose own timers browsers hold to about
// one a second: each message [id, ms] is answered with id after ms.
onmessage = ({ data: [id, ms] }) => setTimeout(() => postMessage(id), ms);
