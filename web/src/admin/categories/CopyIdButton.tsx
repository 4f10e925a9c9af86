// Copies an id to the clipboard; says "Copiado" for 1.5 s after a copy.

import { Check, Copy } from "lucide-react";
import { useEffect, useState } from "react";
import { toast } from "../../kit/toast";
import { Button } from "../../kit/ui/button";

export const COPIED_MS = 1_500;

export function CopyIdButton({ id }: { id: number | string }) {
  const [copied, setCopied] = useState(false);
  useEffect(() => {
    if (!copied) return;
    const timer = window.setTimeout(() => setCopied(false), COPIED_MS);
    return () => window.clearTimeout(timer);
  }, [copied]);

  const copy = async () => {
    try {
      await navigator.clipboard.writeText(String(id));
      setCopied(true);
    } catch {
      toast.error("Não foi possível copiar");
    }
  };

  const label = copied ? "Copiado" : "Copiar ID";
  return (
    <Button type="button" variant="ghost" size="icon" className="size-7" aria-label={label} title={label} onClick={() => void copy()}>
      {copied ? <Check className="size-3.5" aria-hidden /> : <Copy className="size-3.5" aria-hidden />}
    </Button>
  );
}
