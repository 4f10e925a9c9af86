// The payment provider's embedded checkout inside the page: created for a client secret
// with the client of its publishable key, mounted here, destroyed when the form goes.
// The completion is reported once; a client or checkout that cannot be had is reported
// as a failure. The provider keeps one embedded checkout at a time, so a new one waits
// for the one before.

import { useEffect, useRef, useState } from "react";
import { useTranslation } from "../../kit/hooks/useTranslation";
import { Spinner } from "../../kit/ui/spinner";
import { useAsRef } from "../../kit/hooks/useAsRef";
import type { EmbeddedCheckout, PaymentClient } from "./paymentClient";

/** The creation of the latest checkout; it never rejects. */
let creations: Promise<void> = Promise.resolve();

interface EmbeddedCheckoutFormProps {
  client: Promise<PaymentClient>;
  clientSecret: string;
  onComplete: () => void;
  onFailure: (error: unknown) => void;
}

export function EmbeddedCheckoutForm({ client, clientSecret, onComplete, onFailure }: EmbeddedCheckoutFormProps) {
  const { t } = useTranslation();
  const container = useRef<HTMLDivElement>(null);
  const [mountedSecret, setMountedSecret] = useState<string | null>(null);
  const callbacks = useAsRef({ onComplete, onFailure });

  useEffect(() => {
    let live = true;
    let completed = false;
    let checkout: EmbeddedCheckout | null = null;
    const complete = () => {
      if (!live || completed) return;
      completed = true;
      callbacks.current.onComplete();
    };
    // One checkout at a time: this one is created once the one before is settled, and only while still wanted.
    creations = creations.then(async () => {
      if (!live) return;
      try {
        const created = await (await client).createEmbeddedCheckout(clientSecret, complete);
        if (!live || !container.current) {
          created.destroy();
          return;
        }
        checkout = created;
        created.mount(container.current);
        setMountedSecret(clientSecret);
      } catch (error) {
        if (live) callbacks.current.onFailure(error);
      }
    });
    return () => {
      live = false;
      checkout?.destroy();
    };
  }, [client, clientSecret, callbacks]);

  return (
    <div className="flex min-h-64 flex-col">
      {mountedSecret !== clientSecret && (
        <p role="status" className="flex items-center justify-center gap-2 py-10 text-sm text-muted-foreground">
          <Spinner aria-hidden />
          {t("loading_text", "Carregando...")}
        </p>
      )}
      <div ref={container} data-testid="embedded-checkout" className="min-h-0 flex-1" />
    </div>
  );
}
