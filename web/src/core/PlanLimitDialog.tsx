// Shows the payload of the plan-limit store. A plain frame for now: the plans and
// billing pages give it its final look, translations and the upgrade action.

import * as Dialog from "@radix-ui/react-dialog";
import { useSyncExternalStore } from "react";
import { planLimitDialog, type PlanLimitError, type PlanLimitPayload } from "./planLimitDialog";

export function usePlanLimitDialog(): PlanLimitPayload | null {
  return useSyncExternalStore(planLimitDialog.subscribe, planLimitDialog.getSnapshot, () => null);
}

function describeLimit(entry: PlanLimitError): string {
  if (typeof entry.message === "string" && entry.message) return entry.message;
  const resource = entry.key ?? entry.type ?? "";
  return entry.limit === undefined ? resource : `${resource}: ${entry.usage ?? 0} / ${entry.limit}`;
}

export function PlanLimitDialog() {
  const payload = usePlanLimitDialog();
  const lines = payload ? (payload.errors.length ? payload.errors.map(describeLimit) : [payload.message]) : [];

  return (
    <Dialog.Root open={payload !== null} onOpenChange={(open) => (open ? undefined : planLimitDialog.close())}>
      <Dialog.Portal>
        <Dialog.Overlay style={{ position: "fixed", inset: 0, background: "rgb(0 0 0 / 0.4)" }} />
        <Dialog.Content
          style={{
            position: "fixed",
            top: "50%",
            left: "50%",
            transform: "translate(-50%, -50%)",
            background: "white",
            padding: 24,
            borderRadius: 12,
            maxWidth: 420,
          }}
        >
          <Dialog.Title>Limite do plano atingido</Dialog.Title>
          <Dialog.Description>Esta ação ultrapassa o plano atual.</Dialog.Description>
          <ul>
            {lines.map((line, index) => (
              <li key={index}>{line}</li>
            ))}
          </ul>
          <Dialog.Close>Fechar</Dialog.Close>
        </Dialog.Content>
      </Dialog.Portal>
    </Dialog.Root>
  );
}
