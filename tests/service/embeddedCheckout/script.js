// The stand-in's fake of the payment provider's browser script: the entry points the page
// calls. Creating an embedded checkout asks the billing mount whether the client secret
// is open; mounting puts the stand-in's checkout page in an iframe (the stand-in's origin,
// another than the page's); the page's word that the payment went through calls the
// completion callback, once.
(() => {
  const base = new URL(".", document.currentScript.src);
  const COMPLETE = "embedded-checkout.complete";

  async function refusal(answer) {
    const body = await answer.json().catch(() => ({}));
    return new Error(body.message || `checkout refused (${answer.status})`);
  }

  function initEmbeddedCheckout(publishableKey, { clientSecret, onComplete }) {
    const address = new URL(`sessions/${encodeURIComponent(clientSecret)}`, base);
    address.searchParams.set("key", publishableKey);
    return fetch(address).then(async (answer) => {
      if (!answer.ok) throw await refusal(answer);
      let frame = null;
      let completed = false;
      const listen = (event) => {
        if (event.origin !== base.origin || !frame || event.source !== frame.contentWindow) return;
        if (event.data?.type !== COMPLETE || event.data.secret !== clientSecret || completed) return;
        completed = true;
        onComplete?.();
      };
      window.addEventListener("message", listen);
      return {
        mount(target) {
          const element = typeof target === "string" ? document.querySelector(target) : target;
          const page = new URL("page", base);
          page.searchParams.set("secret", clientSecret);
          page.searchParams.set("origin", window.location.origin);
          frame = document.createElement("iframe");
          frame.title = "Checkout";
          frame.src = page.href;
          frame.style.cssText = "width: 100%; height: 420px; border: 0;";
          element.appendChild(frame);
        },
        destroy() {
          window.removeEventListener("message", listen);
          frame?.remove();
          frame = null;
        },
      };
    });
  }

  window.Stripe = (publishableKey) => ({
    initEmbeddedCheckout: (options) => initEmbeddedCheckout(publishableKey, options),
  });
})();
