// The share panel of the task details: the card's link with a copy button.

import { Check, Copy, Share2 } from "lucide-react";
import { useEffect, useState } from "react";
import { useTranslation } from "react-i18next";
import { toast } from "../../kit/toast";
import { Button } from "../../kit/ui/button";
import { Input } from "../../kit/ui/input";
import { Popover, PopoverContent, PopoverTrigger } from "../../kit/ui/popover";

const COPIED_MS = 2_000;

export interface TaskShare {
  link: string;
  environmentId?: number;
  isPrivate: boolean;
  cardId?: number;
}

/** Copies the link; answers whether it was copied (the shell's scheme may refuse the clipboard). */
export async function copyLink(link: string): Promise<boolean> {
  try {
    await navigator.clipboard.writeText(link);
    return true;
  } catch {
    return false;
  }
}

export function TaskSharePanel({ share }: { share: TaskShare }) {
  const { t } = useTranslation();
  const [copied, setCopied] = useState(false);

  useEffect(() => {
    if (!copied) return;
    const timer = window.setTimeout(() => setCopied(false), COPIED_MS);
    return () => window.clearTimeout(timer);
  }, [copied]);

  const copy = async () => {
    if (await copyLink(share.link)) {
      toast.success(t("link_copied_successfully", "Link copiado com sucesso!"));
      setCopied(true);
    } else {
      toast.error(t("error_copying", "Erro ao copiar."));
    }
  };

  return (
    <Popover>
      <PopoverTrigger asChild>
        <Button variant="ghost" size="icon" aria-label={t("share_text", "Compartilhar")}>
          <Share2 className="size-4" aria-hidden />
        </Button>
      </PopoverTrigger>
      <PopoverContent align="end" className="w-96" data-slot="task-share-panel">
        <div className="flex items-center gap-2">
          <Input readOnly value={share.link} aria-label={t("copy_link", "Copiar link")} className="flex-1" />
          <Button variant="outline" size="icon-sm" aria-label={t("copy_link", "Copiar link")} onClick={() => void copy()}>
            {copied ? <Check className="size-4" aria-hidden /> : <Copy className="size-4" aria-hidden />}
          </Button>
        </div>
      </PopoverContent>
    </Popover>
  );
}
