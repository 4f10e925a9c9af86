// One context's base prompt: "Salvar" is on only while the text differs from the stored one.

import { useMutation, useQueryClient } from "@tanstack/react-query";
import { useState } from "react";
import { toast } from "../../kit/toast";
import { Button } from "../../kit/ui/button";
import { Textarea } from "../../kit/ui/input";
import { AI_CONTEXT_LABELS, type AiContext } from "../../whatsapp/aiContexts";
import { serverMessage } from "../shared/serverMessage";
import { saveBasePrompt } from "./aiSettingsApi";

export function PromptEditor({ context, stored }: { context: AiContext; stored: string }) {
  const queryClient = useQueryClient();
  // Untouched (null), the editor shows the stored text as it comes.
  const [draft, setDraft] = useState<string | null>(null);
  const text = draft ?? stored;
  const save = useMutation({
    mutationFn: (basePrompt: string) => saveBasePrompt(queryClient, context, basePrompt),
    onSuccess: () => {
      setDraft(null);
      toast.success("Prompt salvo");
    },
    onError: (error) => void toast.error(serverMessage(error) ?? "Erro ao salvar prompt"),
  });
  const { long } = AI_CONTEXT_LABELS[context];

  return (
    <div className="flex flex-col gap-3">
      <Textarea
        aria-label={long}
        className="min-h-48"
        placeholder={`Prompt-base para o contexto "${long}"...`}
        value={text}
        onChange={(event) => setDraft(event.target.value)}
      />
      <div className="flex justify-end">
        <Button type="button" disabled={text === stored || save.isPending} onClick={() => save.mutate(text)}>
          Salvar
        </Button>
      </div>
    </div>
  );
}
