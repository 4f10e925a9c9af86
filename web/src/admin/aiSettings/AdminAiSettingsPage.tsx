// "/admin/ai-agent": the global base prompt of each AI context, WhatsApp apart and the four
// chat contexts in tabs.

import { useQuery } from "@tanstack/react-query";
import { useState } from "react";
import { PageShell } from "../../kit/page/PageShell";
import { Tabs, TabsContent, TabsList, TabsTrigger } from "../../kit/ui/tabs";
import { AI_CONTEXT_LABELS, type AiContext } from "../../whatsapp/aiContexts";
import { LoadFailure } from "../shared/LoadFailure";
import { RowsSkeleton } from "../shared/skeletons";
import { aiSettingsQuery, storedPrompt, type AiSetting } from "./aiSettingsApi";
import { PromptEditor } from "./PromptEditor";

const CHAT_CONTEXTS: readonly AiContext[] = ["chat_direct", "chat_channel", "chat_environment", "chat_external"];

const EXPLANATION =
  "Prompt-base global por contexto — entra no início do system prompt de todo agente de IA naquele contexto, antes das regras que cada cliente define. Só o contexto WhatsApp está ligado de verdade hoje; os demais ficam prontos pra quando a IA for habilitada neles.";

function Editors({ settings }: { settings: readonly AiSetting[] }) {
  const [chatTab, setChatTab] = useState<string>(CHAT_CONTEXTS[0]);
  return (
    <>
      <section aria-label="WhatsApp" className="flex flex-col gap-3">
        <h2 className="text-base font-semibold">WhatsApp</h2>
        <PromptEditor context="whatsapp" stored={storedPrompt(settings, "whatsapp")} />
      </section>
      <section aria-label="Chat" className="flex flex-col gap-3">
        <h2 className="text-base font-semibold">Chat</h2>
        <Tabs value={chatTab} onValueChange={setChatTab}>
          <TabsList>
            {CHAT_CONTEXTS.map((context) => (
              <TabsTrigger key={context} value={context}>
                {AI_CONTEXT_LABELS[context].tab}
              </TabsTrigger>
            ))}
          </TabsList>
          {/* Every editor stays mounted, so an unsaved edit survives a change of tab. */}
          {CHAT_CONTEXTS.map((context) => (
            <TabsContent key={context} value={context} forceMount hidden={chatTab !== context}>
              <PromptEditor context={context} stored={storedPrompt(settings, context)} />
            </TabsContent>
          ))}
        </Tabs>
      </section>
    </>
  );
}

export function AdminAiSettingsPage() {
  const settings = useQuery(aiSettingsQuery());
  let content;
  if (settings.data) content = <Editors settings={settings.data} />;
  else if (settings.isError) content = <LoadFailure message="Não foi possível carregar os prompts." onRetry={() => void settings.refetch()} />;
  else content = <RowsSkeleton rows={6} />;

  return (
    <PageShell documentTitle="Agente de IA" title="Agente de IA" hideSearch>
      <div className="flex max-w-4xl flex-col gap-6 p-4 md:p-6">
        <p className="text-sm text-muted-foreground">{EXPLANATION}</p>
        {content}
      </div>
    </PageShell>
  );
}
