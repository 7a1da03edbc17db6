// Offline play: the service worker (sw.js, made by the build) keeps the page's files after the
// first visit. A page opened from a folder without it plays on line only.
if ("serviceWorker" in navigator) {
    navigator.serviceWorker.register("sw.js").catch(() => {});
}
