// "/admin/models/catalog/:model_id": one template with its facts, and for a pending one its
// approval or rejection, which return to the pending tab.

import { useMutation, useQuery, useQueryClient } from "@tanstack/react-query";
import { ArrowLeft } from "lucide-react";
import type { ReactNode } from "react";
import { useNavigate, useParams } from "react-router";
import type { EnvironmentModel } from "../../environments/environmentTemplates";
import { PageShell } from "../../kit/page/PageShell";
import { toast } from "../../kit/toast";
import { BadgeBase } from "../../kit/ui/badge";
import { Button } from "../../kit/ui/button";
import { serverMessage } from "../shared/serverMessage";
import { NO_VALUE } from "../shared/shownDates";
import { decideModel, modelDetailQuery, modelIdOf, type ModelDecision } from "./catalogApi";

const PENDING_TAB = "/admin/models/catalog?tab=pending";

const STATUS_LABELS: Record<string, string> = { pending_approval: "Pendente", approved: "Aprovado", rejected: "Rejeitado" };

const DECISION_TEXTS: Record<ModelDecision, { done: string; failed: string }> = {
  approve: { done: "Modelo aprovado", failed: "Erro ao aprovar" },
  reject: { done: "Modelo rejeitado", failed: "Erro ao rejeitar" },
};

function Fact({ label, children }: { label: string; children: ReactNode }) {
  return (
    <div className="flex flex-col gap-0.5">
      <dt className="text-xs text-muted-foreground">{label}</dt>
      <dd className="text-sm">{children}</dd>
    </div>
  );
}

function ModelFacts({ model }: { model: EnvironmentModel }) {
  const status = model.status ? (STATUS_LABELS[model.status] ?? model.status) : null;
  return (
    <div className="flex flex-col gap-4">
      {status && <BadgeBase variant="secondary" className="w-fit">{status}</BadgeBase>}
      {model.description && <p className="text-sm text-muted-foreground">{model.description}</p>}
      <div className="flex h-40 items-center justify-center rounded-lg border border-dashed text-sm text-muted-foreground">Preview do modelo (em breve)</div>
      <dl className="grid gap-3 sm:grid-cols-2">
        <Fact label="ID">{model.id}</Fact>
        <Fact label="Visibilidade">{model.public ? "Público" : "Privado"}</Fact>
        <Fact label="Empresa">{model.enterprise?.name || NO_VALUE}</Fact>
        <Fact label="Criador">{model.creator?.name || NO_VALUE}</Fact>
      </dl>
    </div>
  );
}

function DecisionButtons({ id }: { id: number }) {
  const queryClient = useQueryClient();
  const navigate = useNavigate();
  const decide = useMutation({
    mutationFn: (decision: ModelDecision) => decideModel(queryClient, id, decision),
    onSuccess: (_answer, decision) => {
      toast.success(DECISION_TEXTS[decision].done);
      void navigate(PENDING_TAB);
    },
    onError: (error, decision) => void toast.error(serverMessage(error) ?? DECISION_TEXTS[decision].failed),
  });
  return (
    <div className="flex gap-2">
      <Button type="button" variant="outline" size="sm" disabled={decide.isPending} onClick={() => decide.mutate("reject")}>
        Rejeitar
      </Button>
      <Button type="button" size="sm" disabled={decide.isPending} onClick={() => decide.mutate("approve")}>
        Aprovar
      </Button>
    </div>
  );
}

export function AdminModelDetailPage() {
  const id = modelIdOf(useParams().model_id);
  const navigate = useNavigate();
  const detail = useQuery(modelDetailQuery(id));
  const model = detail.data ?? null;
  const loading = id !== null && detail.isPending;

  let content;
  if (loading) content = null;
  else if (!model) content = <p className="py-10 text-center text-sm text-muted-foreground">Modelo não encontrado.</p>;
  else content = <ModelFacts model={model} />;

  return (
    <PageShell
      documentTitle="Catálogo"
      title={loading ? "Carregando..." : model ? model.name || "--" : "Catálogo"}
      hideSearch
      headerRight={model?.status === "pending_approval" && id !== null ? <DecisionButtons id={id} /> : null}
    >
      <div className="flex max-w-4xl flex-col gap-4 p-4 md:p-6">
        <Button type="button" variant="ghost" size="sm" className="w-fit" onClick={() => void navigate(PENDING_TAB)}>
          <ArrowLeft aria-hidden />
          Voltar
        </Button>
        {content}
      </div>
    </PageShell>
  );
}
