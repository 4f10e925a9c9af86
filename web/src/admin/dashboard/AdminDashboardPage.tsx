// "/admin/dashboard": the service's operating figures for a period. Each card reads its own
// queries, so a failing endpoint fails only its card.

import { useQuery } from "@tanstack/react-query";
import { useState } from "react";
import { PageShell } from "../../kit/page/PageShell";
import { queryGroupState } from "../shared/queryGroup";
import { AreaChartCard } from "./AreaChartCard";
import { periodQuery, subscriptionsQuery } from "./dashboardApi";
import { DonutCard } from "./DonutCard";
import { MultiLineChartCard } from "./MultiLineChartCard";
import { NumbersTableCard } from "./NumbersTableCard";
import { PeriodControls } from "./PeriodControls";
import { defaultPeriod, type Period } from "./period";

export function AdminDashboardPage() {
  const today = new Date();
  const [period, setPeriod] = useState<Period>(() => defaultPeriod(today));

  const signups = useQuery(periodQuery("signups", period));
  const logins = useQuery(periodQuery("logins", period));
  const churn = useQuery(periodQuery("churn", period));
  const growth = useQuery(periodQuery("growth", period));
  const whatsapp = useQuery(periodQuery("whatsapp", period));
  const numbers = useQuery(periodQuery("whatsapp-numbers", period));
  const aiUsage = useQuery(periodQuery("ai-usage", period));
  const aiByEnterprise = useQuery(periodQuery("ai-usage-by-enterprise", period));
  const subscriptions = useQuery(subscriptionsQuery());
  const whatsappMetrics = whatsapp.data?.metrics;

  return (
    <PageShell
      documentTitle="Dashboard"
      title="Dashboard"
      hideSearch
      headerRight={<PeriodControls period={period} today={today} onChange={setPeriod} />}
    >
      <div className="grid gap-4 p-4 md:p-6 xl:grid-cols-2">
        <AreaChartCard title="Cadastros no Oxel" seriesName="Cadastros" colour="#a855f7" answer={signups.data} state={queryGroupState([signups])} period={period} />
        <AreaChartCard title="Acessos ao Oxel" seriesName="Acessos" colour="#22d3ee" answer={logins.data} state={queryGroupState([logins])} period={period} />
        <MultiLineChartCard
          title="Crescimento líquido"
          state={queryGroupState([signups, churn])}
          metrics={[
            { key: "signups", label: "Novos cadastros", colour: "#a855f7", answer: signups.data },
            { key: "churn", label: "Empresas que cancelaram", colour: "#ef4444", answer: churn.data },
          ]}
        />
        <AreaChartCard
          title="Usuários"
          seriesName="Usuários"
          colour="#f97316"
          answer={growth.data?.metrics.users}
          state={queryGroupState([growth])}
          period={period}
        />
        <DonutCard
          title="Assinaturas por plano"
          subtitle="assinaturas ativas agora"
          centreLabel="ativas"
          emptyText="Nenhuma assinatura ativa no momento."
          total={subscriptions.data?.total ?? 0}
          entries={(subscriptions.data?.plans ?? []).map((plan) => ({ name: plan.plan_name, value: plan.count }))}
          state={queryGroupState([subscriptions])}
        />
        <MultiLineChartCard
          title="Uso do WhatsApp"
          state={queryGroupState([whatsapp])}
          metrics={[
            { key: "messages_sent", label: "Mensagens enviadas", colour: "#22c55e", answer: whatsappMetrics?.messages_sent },
            { key: "messages_received", label: "Mensagens recebidas", colour: "#3b82f6", answer: whatsappMetrics?.messages_received },
            { key: "connected_devices", label: "Dispositivos conectados", colour: "#f59e0b", answer: whatsappMetrics?.connected_devices },
          ]}
        />
        <NumbersTableCard numbers={numbers.data?.numbers ?? []} state={queryGroupState([numbers])} period={period} />
        <AreaChartCard
          title="Tokens de IA consumidos no WhatsApp"
          seriesName="Tokens"
          colour="#22c55e"
          answer={aiUsage.data}
          state={queryGroupState([aiUsage])}
          period={period}
        />
        <DonutCard
          title="Tokens de IA por empresa"
          subtitle="acumulado no período selecionado"
          centreLabel="tokens"
          emptyText="Nenhum uso de IA no período."
          total={aiByEnterprise.data?.total_tokens ?? 0}
          entries={(aiByEnterprise.data?.enterprises ?? []).map((enterprise) => ({ name: enterprise.enterprise_name, value: enterprise.total_tokens }))}
          state={queryGroupState([aiByEnterprise])}
        />
      </div>
    </PageShell>
  );
}
