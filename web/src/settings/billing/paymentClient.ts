// The payment provider's browser library, reached from this module only. Its script is
// loaded once, and only from the configured https (or loopback http) address; with none
// configured nothing loads and every client fails. One client is kept per publishable key.

import { scriptAddress, settings } from "../../core/settings";

/** An embedded checkout created for one client secret. */
export interface EmbeddedCheckout {
  mount: (element: HTMLElement) => void;
  destroy: () => void;
}

export interface PaymentClient {
  /** Creates the embedded checkout of a client secret; rejects for a secret the provider refuses. */
  createEmbeddedCheckout: (clientSecret: string, onComplete: () => void) => Promise<EmbeddedCheckout>;
}

/** What the page calls of the provider's script. */
interface ProviderInstance {
  initEmbeddedCheckout: (options: { clientSecret: string; onComplete: () => void }) => Promise<EmbeddedCheckout>;
}
type ProviderFactory = (publishableKey: string) => ProviderInstance;
type ProviderWindow = Window & { Stripe?: ProviderFactory };

const scripts = new Map<string, Promise<ProviderFactory>>();
const clients = new Map<string, Promise<PaymentClient>>();

function providerFactory(): ProviderFactory | null {
  const factory = (window as ProviderWindow).Stripe;
  return typeof factory === "function" ? factory : null;
}

function addScript(address: string): Promise<ProviderFactory> {
  return new Promise((resolve, reject) => {
    const script = document.createElement("script");
    script.src = address;
    script.async = true;
    script.onload = () => {
      const factory = providerFactory();
      if (factory) return resolve(factory);
      script.remove();
      reject(new Error("the payment script defines no client"));
    };
    script.onerror = () => {
      script.remove();
      reject(new Error("the payment script did not load"));
    };
    document.head.appendChild(script);
  });
}

/** The provider's factory from its script at `address`, loaded once; a failed load may be tried again. */
function loadProvider(address: string): Promise<ProviderFactory> {
  const allowed = scriptAddress(address, "");
  if (!allowed) return Promise.reject(new Error("no payment script is configured"));
  let loading = scripts.get(allowed);
  if (!loading) {
    loading = addScript(allowed);
    loading.catch(() => scripts.delete(allowed));
    scripts.set(allowed, loading);
  }
  return loading;
}

async function createClient(publishableKey: string, address: string): Promise<PaymentClient> {
  if (!publishableKey) throw new Error("no publishable key");
  const provider = (await loadProvider(address))(publishableKey);
  return {
    createEmbeddedCheckout: (clientSecret, onComplete) => provider.initEmbeddedCheckout({ clientSecret, onComplete }),
  };
}

/** The client of a publishable key, created once and reused; a client that failed is created anew next time. */
export function paymentClient(publishableKey: string, address: string = settings.payment_script_url): Promise<PaymentClient> {
  const key = `${address} ${publishableKey}`;
  let client = clients.get(key);
  if (!client) {
    client = createClient(publishableKey, address);
    client.catch(() => clients.delete(key));
    clients.set(key, client);
  }
  return client;
}
