// Environments a template is still creating, announced by the template gallery's window
// events, with one progress toast for the whole page.

import { useEffect, useRef, useState } from "react";
import { useTranslation } from "../../../kit/hooks/useTranslation";
import { useAsRef } from "../../../kit/hooks/useAsRef";
import { toast, type ToastId } from "../../../kit/toast";

export const TEMPLATE_PENDING_EVENT = "oxel:template-environment-pending";
export const TEMPLATE_DONE_EVENT = "oxel:template-environment-done";
export const MODEL_APPLIED_EVENT = "oxel:environment-model-applied";
export const TEMPLATE_ERROR_EVENT = "oxel:template-environment-error";

const TOAST_ID = "template-progress";

export interface PendingTemplate {
  name: string;
  templateId: unknown;
  emoji?: string;
  color?: string;
}

const detailOf = (event: Event): unknown => (event instanceof CustomEvent ? event.detail : undefined);

function pendingOf(detail: unknown): PendingTemplate | null {
  if (typeof detail !== "object" || detail === null) return null;
  const { name, templateId, emoji, color } = detail as Record<string, unknown>;
  if (typeof name !== "string" || name === "") return null;
  return { name, templateId, emoji: typeof emoji === "string" ? emoji : undefined, color: typeof color === "string" ? color : undefined };
}

export function useTemplateProgress(): PendingTemplate[] {
  const { t } = useTranslation();
  const [pending, setPending] = useState<PendingTemplate[]>([]);
  const open = useRef<ToastId | null>(null);
  const texts = useAsRef(t);

  useEffect(() => {
    const onPending = (event: Event) => {
      const entry = pendingOf(detailOf(event));
      if (!entry) return;
      setPending((list) => (list.some((item) => item.templateId === entry.templateId) ? list : [...list, entry]));
      if (open.current !== null) return;
      const t = texts.current;
      open.current = toast.loading(t("template_applying", "Aplicando modelo..."), {
        id: TOAST_ID,
        description: t("template_applying_description", "Isso pode levar alguns segundos."),
        duration: Infinity,
      });
    };
    const finish = (kind: "done" | "applied" | "error") => (event: Event) => {
      setPending([]);
      const id = open.current;
      if (id === null) return;
      open.current = null;
      const t = texts.current;
      if (kind === "error") toast.error(t("error_applying_template", "Erro ao aplicar o template. Tente novamente."), { id });
      else if (kind === "applied" || detailOf(event) != null)
        toast.success(t("template_applied_successfully", "Modelo aplicado com sucesso!"), {
          id,
          description: t("template_applied_description", "As colunas, campos e tarefas do modelo já estão no ambiente."),
          duration: 4_000,
        });
      else toast.dismiss(id);
    };
    const listeners: [string, (event: Event) => void][] = [
      [TEMPLATE_PENDING_EVENT, onPending],
      [TEMPLATE_DONE_EVENT, finish("done")],
      [MODEL_APPLIED_EVENT, finish("applied")],
      [TEMPLATE_ERROR_EVENT, finish("error")],
    ];
    listeners.forEach(([name, listener]) => window.addEventListener(name, listener));
    return () => listeners.forEach(([name, listener]) => window.removeEventListener(name, listener));
  }, [texts]);

  return pending;
}
